#include "model/task/EveryDayTask_QX_Helper.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace {

constexpr int kTasksWithoutVip = 3;  // Each VIP level adds one.
constexpr std::array<TaskTarget, kTaskTierCount> kTargets{{{30, 36}, {3, 5}, {1, 1}}};

// The rewards grow with the task's level.
constexpr int32_t boxCoins(int level) {
    return 60 * level + 240;
}
constexpr int32_t boxPearls(int level) {
    return 4 * level + 16;
}
constexpr int32_t partPearls(int level) {
    return level + 9;
}

// The highest level that a task is drawn for: the room's, which is a level of the ladder, or the count of tasks where
// that is higher than the room's level.
constexpr int kHighestLevel =
    std::max(ThroughTask_QX_Helper::kLastLevel, kTasksWithoutVip + VipLevel_QX_Helper::kTopLevel);

// What a task's file may hold, as the drawing writes it: more is damage, which reads the previous generation rather
// than pay a box or a part that no drawing made.
constexpr SaveRange kBoxCoins{0, boxCoins(kHighestLevel)};
constexpr SaveRange kBoxPearls{0, boxPearls(kHighestLevel)};
constexpr SaveRange kPartPearls{0, partPearls(kHighestLevel)};
constexpr SaveRange kTargetRange{std::ranges::min(kTargets, {}, &TaskTarget::least).least,
                                 std::ranges::max(kTargets, {}, &TaskTarget::most).most};
// A part stops counting at its target.
constexpr SaveRange kCountRange{0, kTargetRange.high};

// The fish are those of the player's room, whatever the task's level.
EveryDayTaskInfo drawTask(int level, int roomLevel) {
    EveryDayTaskInfo task{.dwTime = Date_QX_Helper::GetWebTime(),
                          .iToll = level,
                          .iScore = boxCoins(level),
                          .iDiamond = boxPearls(level)};
    const auto fishTypes = drawTaskFish(roomLevel);
    for (int part = 0; part < kTaskTierCount; ++part) {
        task.taskInfo[part] = {
            .fishType = fishTypes[part], .target = kTargets[part].draw(), .pearlReward = partPearls(level)};
    }
    return task;
}

}  // namespace

void EveryDayTaskInfo::describe(SaveFields& f) {
    f("dwTime", dwTime, kStoredTimeRange);
    f("iToll", iToll);
    f("bReceive", bReceive);
    f("iScore", iScore, kBoxCoins);
    f("iDiamond", iDiamond, kBoxPearls);
    f("iFinishCount", iFinishCount, {0, 1});  // The box is opened once.
    f.records("taskInfo", taskInfo, [](SaveFields& row, OneTaskInfo& part) {
        row("bFinish", part.finished);
        row("iFishType", part.fishType);
        row("iTotalCount", part.target, kTargetRange);
        row("iCount", part.count, kCountRange);
        // A part pays only its pearls: the coins that it would pay at its finish are never drawn.
        row("iReward", part.reward, {0, 0});
        row("iDiamond", part.pearlReward, kPartPearls);
    });
}

EveryDayTask_QX_Helper* EveryDayTask_QX_Helper::share() {
    static auto* instance = new EveryDayTask_QX_Helper;
    return instance;
}

EveryDayTask_QX_Helper::EveryDayTask_QX_Helper() : SavedModel("EveryDayTask1.dat") {
    keepChecked();
    if (load() != LoadResult::Loaded) save();
}

void EveryDayTask_QX_Helper::describe(SaveFields& f) {
    f.wholeArray(m_tasks);
}

void EveryDayTask_QX_Helper::init(int roomLevel) {
    m_roomLevel = roomLevel;
    engine::Scheduler::instance().schedule(this, &EveryDayTask_QX_Helper::QX_updateTime, 1);
}

void EveryDayTask_QX_Helper::QX_updateTime(float) {
    if (Date_QX_Helper::GetWebTime() == 0) return;
    if (m_tasks.empty() || isAnotherServerDay(m_tasks.front().dwTime)) {
        drawTasks();
        sendTaskInfo();
    } else if (std::exchange(m_sendPending, false)) {
        sendTaskInfo();
    }
}

void EveryDayTask_QX_Helper::drawTasks() {
    const int count = kTasksWithoutVip + VipLevel_QX_Helper::share()->getVipLevel();
    const int firstLevel = std::max(m_roomLevel - count + 1, 1);
    m_tasks.clear();
    for (int level = firstLevel; level < firstLevel + count; ++level) m_tasks.push_back(drawTask(level, m_roomLevel));
    save();
}

void EveryDayTask_QX_Helper::sendTaskInfo() const {
    const bool timeKnown = Date_QX_Helper::GetWebTime() != 0;
    for (const EveryDayTaskInfo& task : m_tasks) {
        DailyTaskNotice notice{.forThisLevel = timeKnown && task.iToll == g_GlobalUnits.m_currentToll,
                               .boxReceived = task.bReceive,
                               .boxCoins = task.iScore,
                               .boxPearls = task.iDiamond,
                               .level = task.iToll};
        if (timeKnown) notice.parts = task.taskInfo;
        QX_sendLobbyData(LobbyReply::DailyTask, notice);
    }
}

EveryDayTaskInfo* EveryDayTask_QX_Helper::findTask(int level) {
    const auto found = std::ranges::find(m_tasks, level, &EveryDayTaskInfo::iToll);
    return found == m_tasks.end() ? nullptr : &*found;
}

const OneTaskInfo* EveryDayTask_QX_Helper::getOneTaskInfo(int level, int part) {
    const EveryDayTaskInfo* task = findTask(level);
    return task && hasRow(task->taskInfo, part) && Date_QX_Helper::GetWebTime() != 0 ? &task->taskInfo[part] : nullptr;
}

int EveryDayTask_QX_Helper::addFish(int level, int fishType) {
    EveryDayTaskInfo* task = findTask(level);
    for (int index = 0; task && index < kTaskTierCount; ++index) {
        OneTaskInfo& part = task->taskInfo[index];
        if (part.finished || part.fishType != fishType) continue;
        addSaturating(part.count, 1);
        part.finished = part.count >= part.target;
        save();
        return part.finished ? index : kTaskFishCounted;
    }
    return kTaskFishRefused;
}

bool EveryDayTask_QX_Helper::receiveBoxTask(int level, int& coins, int& pearls) {
    EveryDayTaskInfo* task = findTask(level);
    if (!task || task->bReceive || !std::ranges::all_of(task->taskInfo, &OneTaskInfo::finished)) return false;
    task->bReceive = true;
    addSaturating(task->iFinishCount, 1);
    coins = task->iScore;
    pearls = task->iDiamond;
    save();
    return true;
}
