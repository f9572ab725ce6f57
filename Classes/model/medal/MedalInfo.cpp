/*
 * Builds the full list of daily medal tasks from a compact table of series. Each series names one
 * kind of event and its steps, and openMedalTasks flattens them into one row per step, all open.
 * The save file keeps just the status of each row, so a row's position is its identity: new steps
 * put in the middle would shift saved statuses onto other tasks.
 */
#include "model/medal/MedalInfo.h"

#include <vector>

namespace {

// The target is compared with the reported value, so its meaning depends on the kind: an amount, a
// grade or a code. For MatchPlace, 23 is third place in the third room.
struct Step {
    int target;
    int reward;
};

struct TaskSeries {
    MedalKind kind;
    std::vector<Step> steps;
};

}  // namespace

std::array<MedalInfo, kMedalTaskCount> openMedalTasks() {
    using enum MedalKind;
    // clang-format off
    const TaskSeries allSeries[]{
        {FishWorth, {{10, 4}, {12, 6}, {15, 8}, {18, 10}, {20, 12}, {25, 15}, {35, 20}, {40, 25}, {50, 30}, {70, 35},
                     {90, 40}, {100, 50}, {200, 60}, {300, 70}, {400, 100}, {500, 150}, {600, 200}, {700, 300},
                     {800, 400}, {900, 500}, {1000, 600}}},
        {RScoreFish, {{1, 10}, {2, 20}, {5, 60}, {10, 100}, {50, 300}, {100, 800}}},
        {LightningFish, {{1, 20}}},
        {SetOfThree, {{1, 40}}},
        {SetOfFour, {{1, 60}}},
        {SameKindBomb, {{1, 80}}},
        {ScreenBomb, {{1, 100}}},
        {CatchCoins, {{100, 5}, {200, 10}, {500, 20}, {1000, 40}, {5000, 60}, {10000, 80}, {50000, 100}, {100000, 150},
                      {500000, 300}, {1000000, 400}, {5000000, 500}, {10000000, 600}}},
        {UseSkill, {{0, 5}, {1, 5}, {2, 5}}},
        {Torpedo, {{0, 100}, {1, 200}, {2, 400}, {3, 800}}},
        {Drill, {{0, 100}, {1, 200}, {2, 400}, {3, 800}}},
        {Submarine, {{0, 200}, {1, 400}, {2, 800}}},
        {Pay, {{6, 100}, {12, 200}, {25, 400}, {30, 500}, {60, 1000}, {68, 1200}, {118, 2000}, {128, 2560},
               {268, 4000}, {588, 5120}}},
        {TimeBag, {{1, 10}}},
        {LotteryDraw, {{1, 50}}},
        {SignIn, {{1, 20}}},
        {Relief, {{1, 20}}},
        {MorrowPurse, {{1, 50}}},
        {AutoFire, {{1, 50}}},
        {ChangeCannon, {{1, 50}}},
        {MatchPlace, {{1, 60}, {2, 40}, {3, 20}, {4, 10}, {11, 150}, {12, 120}, {13, 100}, {14, 80},
                      {21, 350}, {22, 280}, {23, 240}, {24, 200}, {31, 600}, {32, 500}, {33, 450}, {34, 400}}},
        {LevelTask, {{0, 50}, {1, 100}, {2, 200}, {3, 400}}},
    };
    // clang-format on

    std::array<MedalInfo, kMedalTaskCount> tasks;
    // The steps must add up to kMedalTaskCount. One too many makes at() throw, and one too few
    // leaves a default row at the end, an open FishWorth task with target 0 and no reward.
    size_t row = 0;
    for (const TaskSeries& series : allSeries) {
        for (const Step& step : series.steps)
            tasks.at(row++) = {step.target, RewardStatus::Open, series.kind, step.reward};
    }
    return tasks;
}
