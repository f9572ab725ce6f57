// Aiming the cannon alone at special fish, or at the fish that a task asks for, until some count of them is reached.
// The lock-on takes only fish worth enough, which the members of a set are not, so a set is won by shots that reach
// it through the water.
#include <functional>

#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "driver/Driver.h"
#include "engine/core/Clock.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/task/TimeTask_QX_Helper.h"

using namespace engine;

namespace {

// Clear of the menus and the cannons.
constexpr Rect kOpenWater{200, 190, 736, 300};
constexpr double kTapSeconds = 0.05;
constexpr double kLookAgainSeconds = 0.1;

using Prey = std::function<bool(const Fish_QX_Sprite&)>;

// "13", or "12-15".
Prey ofKinds(const std::string& word) {
    const size_t dash = word.find('-');
    const auto first = static_cast<int>(Words(word.substr(0, dash)).integer());
    const int last = dash == std::string::npos ? first : static_cast<int>(Words(word.substr(dash + 1)).integer());
    return
        [first, last](const Fish_QX_Sprite& fish) { return fish.specialKind() >= first && fish.specialKind() <= last; };
}

// The fish of the running timed task.
bool forTimedTask(const Fish_QX_Sprite& fish) {
    const OneTaskInfo& task = TimeTask_QX_Helper::share()->task();
    return !task.finished && task.secondsLeft > 0 && fish.fishType() == task.fishType;
}

// The fish of the first unfinished part of the level's day task.
bool forDayTask(const Fish_QX_Sprite& fish) {
    const EveryDayTaskInfo* task = EveryDayTask_QX_Helper::share()->findTask(g_GlobalUnits.m_currentToll);
    if (!task) return false;
    const auto open = std::ranges::find(task->taskInfo, false, &OneTaskInfo::finished);
    return open != task->taskInfo.end() && fish.fishType() == open->fishType;
}

// The fish of the ladder level's task, while it is not finished.
bool forLevelTask(const Fish_QX_Sprite& fish) {
    const ThroughTaskInfo* task = ThroughTask_QX_Helper::share()->getThroughTaskInfo(g_GlobalUnits.m_currentToll);
    return task && task->bOpen && !task->finished() && fish.fishType() == task->FishType;
}

// KINDS, `timed task`, `day task` or `level task`.
Prey preyOf(Words& words) {
    if (words.take("timed task")) return forTimedTask;
    if (words.take("level task")) return forLevelTask;
    if (words.take("day task")) return forDayTask;
    return ofKinds(words.word());
}

Fish_QX_Sprite* findPrey(const Prey& prey) {
    require(Table_QX_Layer::current() != nullptr, "no table is open");
    for (Fish_QX_Sprite* fish : Table_QX_Layer::current()->fishLayer()->activeObjects()) {
        if (fish->checkValid() && prey(*fish) && kOpenWater.contains(fish->position())) return fish;
    }
    return nullptr;
}

// aim at KINDS SECONDS EXPECTATION: taps a fish of that special kind in open water, shot by shot, until the
// expectation holds: `aim at 13 3600 saved FishOverlord2026-10-1.dat m_iHolidayFish2 6`. In place of the kinds,
// `timed task`, `day task` or `level task` aims at the fish that the task asks for.
const StepKind kAimAt("aim at", [](Driver& driver, Words& words) {
    const Prey prey = preyOf(words);
    const int64_t end = Clock::monotonicMillis() + static_cast<int64_t>(words.number() * 1000);
    const std::string expectation = "expect " + words.rest();
    for (;;) {
        try {
            driver.play(expectation);
            return;
        } catch (const StepFailure& failure) {
            require(Clock::monotonicMillis() < end, failure.what());
        }
        if (Fish_QX_Sprite* fish = findPrey(prey)) {
            driver.stroke(fish->position(), fish->position(), kTapSeconds);
        } else {
            driver.wait(kLookAgainSeconds);
        }
    }
});

}  // namespace
