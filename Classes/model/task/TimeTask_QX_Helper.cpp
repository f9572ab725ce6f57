/*
 * Alternates between one timed fish task and a pause, driven by QX_updateTime(), which takes one
 * second off per call. Running out of time and reaching the target both lead to beginPause(), and
 * the end of the pause draws the next task.
 */
#include "model/task/TimeTask_QX_Helper.h"

#include "model/common/Draw.h"
#include "model/common/Tables.h"

namespace {

constexpr int kTaskSeconds = 180;
constexpr int kShortestPause = 240;
constexpr int kLongestPause = 300;
constexpr int kUncountedSource = 5;  // The heaviest box bomb, which sweeps too much of the water for a task.

constexpr std::array<TaskTarget, kTaskTierCount> kTargets{{{30, 35}, {3, 5}, {1, 2}}};

// Coins by level, from 1, and tier.
constexpr std::array<std::array<int, kTaskTierCount>, 4> kRewards{
    {{200, 300, 300}, {800, 1200, 1200}, {1000, 2000, 2000}, {2000, 4000, 4000}}};

}  // namespace

TimeTask_QX_Helper* TimeTask_QX_Helper::share() {
    static auto* instance = new TimeTask_QX_Helper;
    return instance;
}

int TimeTask_QX_Helper::GetTaskReward(int tier, int level) {
    // Level 2 with tier 1 gives 1200; a level or tier outside the table gives 0.
    return rowOrZero(rowOrZero(kRewards, int64_t{level} - 1), tier);
}

void TimeTask_QX_Helper::start(int level) {
    m_level = level;
    resetTask();
}

void TimeTask_QX_Helper::resetTask() {
    const auto fishTypes = drawTaskFish(m_level);
    const int tier = drawBelow(kTaskTierCount);
    // One tier picks the fish, the target and the reward, so they match. Count and finished mark
    // start afresh with the new value.
    m_task = {.fishType = fishTypes[tier],
              .target = kTargets[tier].draw(),
              .reward = GetTaskReward(tier, m_level),
              .secondsLeft = kTaskSeconds};
    // Ends a pause that start() may have cut short; otherwise the new task's clock would stand
    // still.
    m_pauseSeconds = 0;
    sendTaskInfo();
}

void TimeTask_QX_Helper::sendTaskInfo() const {
    QX_sendLobbyData(LobbyReply::TimedTask, m_task);
}

void TimeTask_QX_Helper::beginPause() {
    m_pauseSeconds = kShortestPause + drawBelow(kLongestPause - kShortestPause + 1);
}

void TimeTask_QX_Helper::QX_updateTime(float) {
    // The pause goes first, so a task finished early keeps its remaining seconds without counting
    // them down.
    if (m_pauseSeconds > 0) {
        if (--m_pauseSeconds == 0) resetTask();
    } else if (m_task.secondsLeft > 0) {
        if (--m_task.secondsLeft == 0) beginPause();
    }
}

int TimeTask_QX_Helper::addFish(int source, int fishType) {
    const bool running = m_task.secondsLeft > 0 && !m_task.finished;
    if (!running || source == kUncountedSource || fishType != m_task.fishType) return kTaskFishRefused;
    if (++m_task.count < m_task.target) return kTaskFishCounted;
    m_task.finished = true;
    beginPause();
    QX_sendLobbyData(LobbyReply::TimedTaskDone, m_task);
    return 0;
}
