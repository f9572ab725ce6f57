// The daily, timed and level tasks.
#include <filesystem>

#include "ModelTest.h"
#include "engine/storage/Json.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/save/SaveCheck.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/task/TimeTask_QX_Helper.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/Fish_QX_Task.h"

namespace {

// Gathers the daily task notices. The listener is a member, so it is in place before a test builds
// its helper.
class DailyTaskTest : public ModelTest {
protected:
    // The levels whose tasks have been announced since the last call.
    std::vector<int> announcedLevels() {
        std::vector<int> levels;
        // The exchange leaves the list empty, so the next call reports only what was announced
        // after this one.
        for (const DailyTaskNotice& notice : std::exchange(m_notices.all, {})) levels.push_back(notice.level);
        return levels;
    }

    Notices<DailyTaskNotice> m_notices{LobbyReply::DailyTask};
};

TEST_F(DailyTaskTest, DrawsOncePerServerDayForTheLevelsAboutTheRoom) {
    {
        EveryDayTask_QX_Helper tasks;
        tasks.init(5);
        // Taken away after init but before the first tick: the empty list below shows that init
        // announces nothing itself and that ticks without server time draw nothing.
        loseServerTime();
        run(2.5);
        EXPECT_TRUE(announcedLevels().empty());
        regainServerTime();
        run(1);
        EXPECT_EQ(announcedLevels(), (std::vector{3, 4, 5}));
    }
    givenPaid(198);
    // The day's draw is kept across a restart: neither the payment nor the different level given
    // to init changes levels 3 to 5. Both can count only in the next day's draw, which covers 1 to
    // 6.
    EveryDayTask_QX_Helper restarted;
    restarted.init(4);
    run(3.5);
    EXPECT_EQ(announcedLevels(), (std::vector{3, 4, 5}));
    goTo("2027-03-02 00:00:00");
    run(1);
    EXPECT_EQ(announcedLevels(), (std::vector{1, 2, 3, 4, 5, 6}));
}

TEST_F(DailyTaskTest, TheBoxOpensOnceAfterAllThreeParts) {
    EveryDayTask_QX_Helper tasks;
    tasks.init(1);
    tasks.QX_updateTime();
    int coins = 0, pearls = 0;
    for (int index = 0; index < kTaskTierCount; ++index) {
        // Asked before each part, so the box is refused with none, one and two parts done.
        EXPECT_FALSE(tasks.receiveBoxTask(2, coins, pearls));
        const OneTaskInfo part = *tasks.getOneTaskInfo(2, index);
        ASSERT_NE(part.fishType, kNoTaskFish);
        // Stops one short of the target: with a target of 10, nine catches are merely counted. The
        // tenth returns the index of the finished part, and an eleventh is refused.
        for (int caught = 1; caught < part.target; ++caught)
            EXPECT_EQ(tasks.addFish(2, part.fishType), kTaskFishCounted);
        EXPECT_EQ(tasks.addFish(2, part.fishType), index);
        EXPECT_EQ(tasks.addFish(2, part.fishType), kTaskFishRefused);
    }
    // A new helper opens the box, so the finished parts must have been stored; the next new helper
    // refuses it, so the claim must have been stored too.
    EXPECT_TRUE(EveryDayTask_QX_Helper().receiveBoxTask(2, coins, pearls));
    EXPECT_EQ(std::pair(coins, pearls), std::pair(360, 24));
    EXPECT_FALSE(EveryDayTask_QX_Helper().receiveBoxTask(2, coins, pearls));
}

// A day task's prizes, target and level are kept in its file: one out of what the drawing of tasks writes, beside a
// check that holds, is damage, and the task is read from the previous generation. Taken as it stood, a box of two
// billion coins or a part finished by no fish at all was paid.
TEST_F(DailyTaskTest, APrizeOrTargetBeyondWhatTheDrawWritesIsDamage) {
    {
        EveryDayTask_QX_Helper tasks;
        tasks.init(1);
        tasks.QX_updateTime();
        // Both generations of the file hold this day's tasks.
        tasks.saveNow();
        tasks.saveNow();
    }
    const std::string path = engine::Files::writableFolder() + "EveryDayTask1.dat";
    const std::string whole = engine::Files::readPath(path).value();
    // Copied out at once, because the temporary helper that owns the task is gone at the end of
    // this statement.
    const EveryDayTaskInfo drawn = *EveryDayTask_QX_Helper().findTask(1);
    struct Case {
        std::vector<std::string> member;  // Under the first task.
        int64_t value;
    };
    // Prizes are tried both at the end of the int range and at far smaller amounts, so a guard
    // against overflow alone would not pass. The targets go wrong both ways, to 0 and to a
    // million.
    const std::vector<Case> cases{
        {{"iScore"}, INT32_MAX},
        {{"iScore"}, 100'000},
        {{"iDiamond"}, INT32_MAX},
        {{"iDiamond"}, 10'000},
        {{"taskInfo", "0", "iDiamond"}, INT32_MAX},
        {{"taskInfo", "0", "iTotalCount"}, 0},
        {{"taskInfo", "2", "iTotalCount"}, 1'000'000},
    };
    for (const Case& laid : cases) {
        // Each case starts from the untouched text, so exactly one member is wrong at a time.
        Json::Value root = engine::parseJson(whole).value();
        root.removeMember(std::string(SaveCheck::kKey));
        Json::Value* member = &root["m_list"][0];
        // A key is an index where the node is an array: taskInfo, 0, iDiamond leads to
        // m_list[0].taskInfo[0].iDiamond.
        for (const std::string& key : laid.member)
            member = member->isArray() ? &(*member)[std::stoi(key)] : &(*member)[key];
        *member = Json::Int64(laid.value);
        // Computed after the change, so the check holds and only the value itself can give the
        // damage away.
        SaveCheck::add(root);
        ASSERT_TRUE(engine::Files::writePath(path, engine::compactJson(root)));
        const std::string what = laid.member.back() + " " + std::to_string(laid.value);

        EveryDayTask_QX_Helper read;
        const EveryDayTaskInfo* task = read.findTask(1);
        ASSERT_NE(task, nullptr) << what;
        // Matching the drawn task shows that the other generation was read, not that the bad value
        // was clamped.
        EXPECT_EQ(std::pair(task->iScore, task->iDiamond), std::pair(drawn.iScore, drawn.iDiamond)) << what;
        for (int part = 0; part < kTaskTierCount; ++part) {
            EXPECT_EQ(task->taskInfo[part].target, drawn.taskInfo[part].target) << what;
            EXPECT_EQ(task->taskInfo[part].pearlReward, drawn.taskInfo[part].pearlReward) << what;
        }
        // Clears the file set aside, so the next case does not meet the leftovers of this one.
        std::filesystem::remove(path + ".bad");
    }
}

using TimedTaskTest = ModelTest;

TEST_F(TimedTaskTest, APauseFollowsEachTaskWhetherItRanOutOrWasDone) {
    Notices<OneTaskInfo> started(LobbyReply::TimedTask);
    Notices<OneTaskInfo> done(LobbyReply::TimedTaskDone);
    TimeTask_QX_Helper timed;
    const auto secondsUntilNextTask = [&] {
        int seconds = 0;
        // Counts one second per update, including the one that starts the task. Notices already
        // received are dropped first, and the limit of 1000 makes a task that never comes fail the
        // test instead of hanging it.
        for (started.all.clear(); started.all.empty() && seconds < 1000; ++seconds) timed.QX_updateTime();
        return seconds;
    };
    timed.start(3);
    // Nobody catches anything here, so the first task runs its 180 seconds out before the pause of
    // 270. After a finished task, below, only the pause is left.
    EXPECT_NEAR(secondsUntilNextTask(), 180 + 270, 30);

    const OneTaskInfo task = started.all.at(0);
    EXPECT_EQ(timed.addFish(0, task.fishType + 1), kTaskFishRefused);
    // One catch more than the target, to show that the task is reported done only once.
    for (int caught = 0; caught < task.target + 1; ++caught) timed.addFish(0, task.fishType);
    ASSERT_EQ(done.all.size(), 1u);
    // The longer task pays less: a target of 30 gives 1000, one of 29 gives 2000.
    EXPECT_EQ(done.all[0].reward, task.target >= 30 ? 1000 : 2000);
    EXPECT_NEAR(secondsUntilNextTask(), 270, 30);
}

class LevelTaskTest : public ModelTest {
protected:
    // Needs a level that is open and not yet finished, since otherwise the first catch is not
    // Counted. It makes FishCount - 1 counted catches, the finishing one and one extra, which must
    // be ignored.
    static void finish(ThroughTask_QX_Helper& levels, int level) {
        const ThroughTaskInfo& info = *levels.getThroughTaskInfo(level);
        for (int caught = 1; caught < info.FishCount; ++caught)
            ASSERT_EQ(levels.addFish(level, info.FishType), LevelCatch::Counted);
        ASSERT_EQ(levels.addFish(level, info.FishType), LevelCatch::Finished) << level;
        ASSERT_EQ(levels.addFish(level, info.FishType), LevelCatch::Ignored);
    }

    ThroughTask_QX_Helper m_levels;
};

TEST_F(LevelTaskTest, TheWholeLadderCanBeClimbedWithTheFishOfItsLevels) {
    Notices<LevelTaskNotice> notices(LobbyReply::LevelTask);
    // Level 12 takes no catches until 11 is finished.
    EXPECT_EQ(m_levels.addFish(12, m_levels.getThroughTaskInfo(12)->FishType), LevelCatch::Ignored);
    for (int level = 11; level <= 30; ++level) {
        // A fresh helper reads the current level, so each finished level must have reached the
        // save before the next begins.
        EXPECT_EQ(ThroughTask_QX_Helper().getTollIDNow(), level);
        EXPECT_EQ(m_levels.GetMaxOpenTollID(), level - 1);

        // The current level, its fish configuration and its task configuration are switched
        // together before the notice is sent; the notice must then name frames for the fish
        // wanted.
        g_GlobalUnits.m_currentToll = level;
        FishSpace::FishConfInfo::InitConfInfo(level);
        FishSpace::Fish_QX_Task::share()->readConfig(level);
        m_levels.sendTollInfo();
        EXPECT_STRNE(notices.all.back().framePrefix.data(), "") << level;
        finish(m_levels, level);
    }
    // The ladder ends here: finishing 30 leaves the current level at 30 rather than moving on to
    // 31.
    EXPECT_EQ(m_levels.getTollIDNow(), 30);
    EXPECT_EQ(MedalLevel_QX_Helper::share()->QX_getMedalInfo(94)->cbStatus, RewardStatus::Claimable);
}

TEST_F(LevelTaskTest, CatchesAndPrizesRenewOnlyWithTheServerDay) {
    finish(m_levels, 11);
    EXPECT_TRUE(m_levels.CheckGetTollPrize(11));
    m_levels.GetTollPrize(11);

    loseServerTime();
    // Built while the server time is unknown. Its return on the same day must not pass for a new
    // day, which would renew the catches and the prize.
    ThroughTask_QX_Helper restarted;
    regainServerTime();
    EXPECT_FALSE(restarted.CheckTollUpdate());
    EXPECT_TRUE(restarted.IsTollFinish(11));
    EXPECT_FALSE(restarted.CheckGetTollPrize(11));

    goTo("2027-03-02 00:00:00");
    EXPECT_TRUE(restarted.CheckTollUpdate());
    // The new day takes back catches and prizes but not the climb: level 12 stays open, while the
    // prize of 11 has to be earned again.
    EXPECT_TRUE(restarted.IsTollOpen(12));
    EXPECT_FALSE(restarted.CheckGetTollPrize(11));
    finish(restarted, 11);
    EXPECT_TRUE(restarted.CheckGetTollPrize(11));
}

TEST_F(LevelTaskTest, TheFirstServerTimeKeepsWhatANewPlayerCaughtBeforeIt) {
    // The fixture's own helper exists already, so its save is removed to let the next one start as
    // a new player's.
    engine::Files::removeSave(m_levels.fileName());
    loseServerTime();
    ThroughTask_QX_Helper levels;
    finish(levels, 11);
    regainServerTime();
    // The result is left unchecked; what matters is that this first known day does not wipe the
    // catches made before it.
    levels.CheckTollUpdate();
    EXPECT_TRUE(levels.CheckGetTollPrize(11));

    goTo("2027-03-02 00:00:00");
    EXPECT_TRUE(levels.CheckTollUpdate());
}

TEST_F(LevelTaskTest, EveryAmountOfCoinsHasARoomAndEveryLevelACeiling) {
    int64_t covered = 0;
    for (int room = 1; room <= 5; ++room) {
        // Each room must start no higher than the one before it ends, and the first at 0, so no
        // amount of coins falls between two rooms.
        EXPECT_LE(m_levels.getThroughTaskInfo(room)->MinScore, covered) << room;
        covered = m_levels.getThroughTaskInfo(room)->MaxScore;
    }
    EXPECT_EQ(covered, ThroughTaskInfo::kNoCeiling);
    for (int level = 1; level <= 30; ++level) EXPECT_NE(m_levels.getThroughTaskInfo(level)->MaxScore, 0) << level;
}

TEST_F(LevelTaskTest, ScoreRaisesTheRewardUpToThreefold) {
    const ThroughTaskInfo& level = *m_levels.getThroughTaskInfo(11);
    // Score made outside the level is dropped: had these 500 counted, the reward would be more
    // than 2 up below.
    EXPECT_FALSE(m_levels.addScore(500));
    g_GlobalUnits.m_currentToll = 11;
    EXPECT_FALSE(m_levels.addScore(99));
    // Points add up between calls: 99 raises nothing, and 99 + 101 = 200 raises the reward by 2,
    // one for each 100.
    EXPECT_TRUE(m_levels.addScore(101));
    EXPECT_EQ(level.iRewardNow, level.Reward + 2);
    // Added to the 200 already there, this passes the range of a 32-bit int; the reward must still
    // stop at the threefold.
    m_levels.addScore(INT32_MAX);
    EXPECT_EQ(level.iRewardNow, 3 * level.Reward);
}

}  // namespace
