// The relief wait, the level locks, the daily tasks and the share prompts.
#include "foundation/config/Server_QX_Config.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "server/ServerTest.h"

using DailyRecords = ServerTest;

TEST_F(DailyRecords, TenReliefGrantsADayEachAfterItsWait) {
    LocalData_QX_Helper::setLowReceive("1|2|3|4|5");
    // This stored text does not shorten the day: after loading, one grant is waiting and nine more
    // stand behind it.
    EveryTask_QX_Helper daily;
    daily.LoadLowReceive();
    EXPECT_EQ(daily.GetLowReceiveCount(), 9);

    for (const int wait : Server_QX_Config::sharedCfg()->lowReceiveTime) {
        // Checks both sides of the limit: one second before the end of the wait the grant is still
        // waiting, and the next second makes it ready.
        for (const auto& [seconds, state] : {std::pair{wait - 1, LowReceive::Waiting}, {1, LowReceive::Ready}}) {
            skip(seconds);
            daily.SynchServerTime(Date_QX_Helper::GetWebTime());
            EXPECT_EQ(daily.getLowReceive().state, state);
        }
        daily.NextLowReceive();
    }
    runFrame();

    EveryTask_QX_Helper restarted;
    restarted.LoadLowReceive();
    EXPECT_EQ(restarted.getLowReceive().state, LowReceive::NoneLeft);
    skip(Date_QX_Helper::kSecondsPerDay);
    // Loading again on a new day brings back all the grants, even in a helper that had none left.
    restarted.LoadLowReceive();
    EXPECT_EQ(restarted.GetLowReceiveCount(), 9);
}

TEST_F(DailyRecords, ALevelLocksExactlyWhenItsTimeAwayIsUp) {
    EveryTask_QX_Helper daily;
    daily.AddLockScene(2);
    // The clock now stands before the time saved with the level, so the time away cannot be told
    // from the difference.
    engine::Clock::setWallTime(engine::Clock::now() - 100);
    daily.WriteLockScene();

    EveryTask_QX_Helper restarted;
    // A write before the load must leave the stored levels alone; the load after it still finds
    // level 2.
    restarted.WriteLockScene();
    restarted.LoadLocalLockScene();
    EXPECT_EQ(restarted.GetLockSceneStatus()[1].secondsAway, 43'200) << "a clock that went back counts half a day";
    // The limit is 259'200 seconds, three days. With the 43'200 already counted this makes
    // 259'199, one second short, and the next call reaches the limit.
    restarted.AddPassTime(259'200 - 43'200 - 1);
    EXPECT_FALSE(restarted.GetLockSceneStatus()[1].locked);
    restarted.AddPassTime(1);
    EXPECT_TRUE(restarted.GetLockSceneStatus()[1].locked);
    EXPECT_FALSE(restarted.GetLockSceneStatus()[0].locked);
}

// A level's time away, or the time of its last count, kept at an end of its type: the time added stops at the most
// that it can hold, and the level is locked, where a sum that turned round made it a level never left.
TEST_F(DailyRecords, TimeAwayAtTheEndOfItsTypeKeepsTheLevelLocked) {
    const int64_t now = Date_QX_Helper::GetSystemSecond();
    // In the first pair ten more seconds would pass the end of the type by five. In the second the
    // time away starts at 0, but now minus INT64_MIN is itself too large for the type.
    for (const auto& [away, lastCounted] : {std::pair{INT64_MAX - 5, now - 10}, {int64_t{0}, INT64_MIN}}) {
        LocalData_QX_Helper::setLockScene(255, "2|" + std::to_string(now) + "|" + std::to_string(away) + "|" +
                                                   std::to_string(lastCounted) + "|0|0|0|");
        EveryTask_QX_Helper daily;
        daily.LoadLocalLockScene();
        daily.WriteLockScene();
        const std::vector<LockSceneStatus> scenes = daily.GetLockSceneStatus();
        // Looks the level up by its number, so the test does not depend on its place in the list.
        const auto level = std::ranges::find(scenes, 2, &LockSceneStatus::level);
        ASSERT_NE(level, scenes.end()) << away;
        EXPECT_EQ(level->secondsAway, INT64_MAX) << away;
        EXPECT_TRUE(level->locked) << away;
    }
}

TEST_F(DailyRecords, ATaskAsksForAFittingFishAndCountsOnlyThat) {
    writeContent("QX_toll2_fish.conf",
                 "[1]\nPLIST_NAME=a\nLIFE_GOLD_VALUE=2\n[4]\nPLIST_NAME=b\nFRAME_PREFIX=ray,0\nLIFE_GOLD_VALUE=20\n");
    EveryTask_QX_Helper daily;
    EveryTaskStatus& task = daily.getTasks()[0];
    // The task accepts a worth of 10 to 30, so of the two fish only number 4 with its 20 fits;
    // fish 1 is worth 2. Equal target limits fix the goal at two catches.
    EveryTask_QX_Helper::InitTask(task, {.minWorth = 10, .maxWorth = 30, .minTarget = 2, .maxTarget = 2}, 2);
    EXPECT_FALSE(daily.CheckTaskProgress(2, 1));
    EXPECT_FALSE(daily.CheckTaskProgress(2, 4)->done);
    EXPECT_TRUE(daily.CheckTaskProgress(2, 4)->done);
    // A finished task is no longer offered for its level.
    EXPECT_EQ(daily.GetTollTask(2), nullptr);

    const std::string text = EveryTask_QX_Helper::TaskToChar(task);
    EXPECT_EQ(EveryTask_QX_Helper::CharToTask(text).value().reward, task.reward);
    // One field too many makes the text invalid, where reading just the known fields would have
    // accepted it.
    EXPECT_FALSE(EveryTask_QX_Helper::CharToTask(text + "|1"));
    EXPECT_EQ(EveryTask_QX_Helper::GetMeetConditionTask(2).size(), 3u);
}

TEST_F(DailyRecords, SharePromptsAreSpacedLimitedAndEndWithAShare) {
    EveryTask_QX_Helper daily;
    daily.SaveShared(true);
    // A new helper gives the same answer, so the share is kept in saved data and not only in the
    // object that noted it.
    EXPECT_FALSE(EveryTask_QX_Helper().CheckPopShare());
    skip(Date_QX_Helper::kSecondsPerDay);
    for (int prompt = 0; prompt < 3; ++prompt) {
        EXPECT_TRUE(daily.CheckPopShare());
        daily.SaveTodayShareTimes();
        // A prompt blocks the next one until the hour has passed. After the third, an hour's wait
        // no longer helps: that is the limit for the day, and it holds for a new helper too.
        EXPECT_FALSE(daily.CheckPopShare());
        skip(3600);
    }
    EXPECT_FALSE(EveryTask_QX_Helper().CheckPopShare());
}
