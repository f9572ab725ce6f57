// The own seat's catches count for the day's task and the timed task of the level, and each reward is paid once.
#include "model/common/Calendar.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/TimeTask_QX_Helper.h"
#include "server/ServerTest.h"

namespace {

// Kills are certain here, so each shot counts for a task or fails to by the task's rules alone.
class TaskCatches : public ServerTest {
protected:
    TaskCatches() { setHouseShare(kCertainKills); }

    // The day's task of the level, drawn and then set to ask for fish types 5 (twice), 7 and 9.
    EveryDayTaskInfo& dayTask(int level) {
        EveryDayTask_QX_Helper* tasks = EveryDayTask_QX_Helper::share();
        tasks->init(level);
        // The task is drawn first and its parts are replaced afterwards, since drawing would
        // overwrite them. The reference returned is to the helper's own task, so a test can watch
        // or change it while the server counts.
        tasks->QX_updateTime();
        EveryDayTaskInfo& task = *tasks->findTask(level);
        task.taskInfo = {OneTaskInfo{.fishType = 5, .target = 2, .pearlReward = 20},
                         OneTaskInfo{.fishType = 7, .target = 1, .pearlReward = 20},
                         OneTaskInfo{.fishType = 9, .target = 1, .pearlReward = 20}};
        return task;
    }

    static int64_t pearls() { return Server::getRealPearl(); }
    // A new helper reads the saved task, apart from the shared one that is being played.
    static EveryDayTaskInfo savedDayTask(int level) { return *EveryDayTask_QX_Helper().findTask(level); }
};

TEST_F(TaskCatches, ADayTaskPaysEachPartWithItsCatchAndItsBoxOnceWhenOpened) {
    sitDown(11, 1000, 1);
    EveryDayTaskInfo& task = dayTask(11);
    const int64_t pearlsBefore = pearls();
    server.OnChangeCannon(kBot, 1);
    Server::getOtherUserScore(kBot)->lScore = 100;
    ASSERT_TRUE(fire(1, kBot));
    // The rival's catch comes first, so the count of 1 after the player's own catch shows that it
    // was left out.
    ASSERT_TRUE(hit(1, {addFish(5)}, kBot));
    EXPECT_EQ(shoot({addFish(5)}), 5);
    EXPECT_EQ(task.taskInfo[0].count, 1) << "a rival's catch counts for nothing";

    // Earlier saves are finished, so the state found on disk below was written by the catch that
    // completes the part.
    ASSERT_TRUE(engine::Files::finishSaves());
    EXPECT_EQ(shoot({addFish(5)}), 5);
    EXPECT_EQ(pearls(), pearlsBefore + 20);
    // The part and its pearls are on disk together, in both generations, and then fly.
    EXPECT_TRUE(savedDayTask(11).taskInfo[0].finished);
    EXPECT_EQ(UserScore_QX_Helper().getMeScore()->lPearl, pearls());
    expectBothGenerationsAlike({"EveryDayTask1.dat", "UserDefaults.json"});
    // The notice follows the saved reward, so the clock runs a little before it is looked for.
    run(0.1);
    EXPECT_EQ(screen.lobby.last<DailyTaskPartNotice>(LobbyReply::DailyTaskPartDone).part.pearlReward, 20);
    EXPECT_EQ(shoot({addFish(5)}), 5);
    EXPECT_EQ(pearls(), pearlsBefore + 20) << "a finished part takes no more";

    shoot({addFish(7)});
    EXPECT_EQ(shoot({addFish(9)}), 9) << "the box waits to be opened";
    // Three parts at 20 pearls each. The box adds nothing until it is opened.
    EXPECT_EQ(pearls(), pearlsBefore + 60);
    const DailyTaskNotice waiting = screen.lobby.last<DailyTaskNotice>(LobbyReply::DailyTask);
    EXPECT_TRUE(waiting.forThisLevel && std::ranges::all_of(waiting.parts, &OneTaskInfo::finished));
    EXPECT_FALSE(waiting.boxReceived);

    // At level 11 the box holds 60 * 11 + 240 = 900 coins and 4 * 11 + 16 = 60 pearls, which makes
    // 120 pearls with the three parts.
    EXPECT_EQ(gainOf(LobbyRequest::DailyTaskBox), 60 * 11 + 240);
    EXPECT_EQ(pearls(), pearlsBefore + 60 + 4 * 11 + 16);
    EXPECT_TRUE(screen.lobby.last<DailyTaskNotice>(LobbyReply::DailyTask).boxReceived);
    EXPECT_TRUE(savedDayTask(11).bReceive);
    // The request is repeated to show that an opened box pays nothing more.
    EXPECT_EQ(gainOf(LobbyRequest::DailyTaskBox), 0);
}

TEST_F(TaskCatches, YesterdaysDayTaskAndAnotherLevelsCountForNothing) {
    sitDown(11, 1000, 1);
    // Moves the task to noon of the day before, so both catches of type 5, which would finish its
    // first part, are ignored.
    dayTask(11).dwTime = hourOfDay(Date_QX_Helper::GetWebTime(), 12, -1);
    shoot({addFish(5)});
    shoot({addFish(5)});
    EXPECT_EQ(screen.lobby.count(LobbyReply::DailyTaskPartDone), 0);
    EXPECT_EQ(EveryDayTask_QX_Helper::share()->findTask(11)->taskInfo[0].count, 0);

    sitDown(1, 1000, 1);
    // Draws level 11's task anew, so its date is valid and only the level of the table, 1, can
    // keep the catch from counting.
    dayTask(11);
    shoot({addFish(5)});
    EXPECT_EQ(EveryDayTask_QX_Helper::share()->findTask(11)->taskInfo[0].count, 0);
}

TEST_F(TaskCatches, TheTimedTaskCountsAtTheTableThatStartedItAndPaysOnce) {
    sitDown(1, 1000, 1);
    std::string fish;
    for (int type = 1; type <= 60; ++type) {
        fish += formatText("[%d]\nPLIST_NAME=a\nLIFE_GOLD_VALUE=%d\nIF_BIG_FISH=%d\n", type, type, type >= 10);
    }
    // sitDown wrote this file without big fish, so it is replaced after the call and before the
    // task is asked for. Types 1 to 9 are marked 0 and types 10 to 60 are marked 1.
    writeContent("QX_toll1_fish.conf", fish);
    shoot({addFish(1)});
    EXPECT_TRUE(screen.lobby.empty()) << "no task is running before the table asks for one";

    send(LobbyRequest::StartTimedTask);
    const OneTaskInfo task = screen.lobby.last<OneTaskInfo>(LobbyReply::TimedTask);
    ASSERT_NE(task.fishType, kNoTaskFish);
    ASSERT_GE(task.target, 2) << "the bombs below would finish it";
    // Any type but the task's own: such a catch pays as usual and sends no progress, so the count
    // of replies stays at 1.
    const int other = task.fishType == 1 ? 2 : 1;
    EXPECT_EQ(shoot({addFish(other)}), other);
    EXPECT_EQ(screen.lobby.count(LobbyReply::TimedTask), 1);
    // The heaviest box bomb sweeps too much of the water to count; a lighter one counts.
    const auto bomb = [&](int grade) {
        // The grade is added to the first box bomb's kind, so grade 3 is the heaviest and grade 0
        // the lightest. The number of kills is returned to show that the fish died even where the
        // task does not count it.
        send(GameRequest::Impact,
             naming(CMD_C_Impact{.seat = kMe, .kind = static_cast<uint8_t>(kFirstBoxBombImpact + grade)},
                    {addFish(task.fishType)}));
        return lastCatch().count;
    };
    EXPECT_EQ(bomb(3), 1);
    EXPECT_EQ(TimeTask_QX_Helper::share()->task().count, 0);
    EXPECT_EQ(bomb(0), 1);
    EXPECT_EQ(TimeTask_QX_Helper::share()->task().count, 1);
    setCoins(1000);  // Below the room's ceiling, which the bombs' pay went over.
    // One catch is already counted by the light bomb, so this stops one short: with a target of 5
    // it shoots three times and reaches 4.
    for (int caught = 2; caught < task.target; ++caught) shoot({addFish(task.fishType)});
    EXPECT_EQ(screen.lobby.last<OneTaskInfo>(LobbyReply::TimedTask).count, task.target - 1);

    // The finishing catch pays the fish and the reward together, and both are saved by the time
    // the hit returns.
    EXPECT_EQ(shoot({addFish(task.fishType)}), task.fishType + task.reward);
    EXPECT_EQ(savedCoins(), coins());
    // The task is over, so the same type of fish pays only its own worth and no second end is
    // reported.
    EXPECT_EQ(shoot({addFish(task.fishType)}), task.fishType);
    EXPECT_EQ(screen.lobby.count(LobbyReply::TimedTaskDone), 1);
    EXPECT_EQ(screen.lobby.last<OneTaskInfo>(LobbyReply::TimedTaskDone).reward, task.reward);
}

}  // namespace
