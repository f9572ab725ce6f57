// The three daily catch tasks.
#include <algorithm>

#include "foundation/config/IniCache.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "foundation/text/Format.h"
#include "model/save/Saturating.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/RandInt.h"

using FishSpace::SingleFishInfo;

namespace {

constexpr int kAllTasksKey = 255;
constexpr int kMaxDefinitions = 9;
constexpr size_t kFieldsPerTask = 9;
constexpr int kBaseReward = 300;

// Keeps the fish whose highest worth lies within the definition's range, both ends included; their
// lowest worth plays no part. With a range of 10 to 20, a fish of at most 20 stays and one of at
// most 25 goes.
std::vector<SingleFishInfo> GetMeetConditionFish(const EveryTaskInfo& definition, int level) {
    std::vector<SingleFishInfo> types;
    FishSpace::FishConfInfo::AnalyCfg(types, types, level);
    std::erase_if(types, [&](const SingleFishInfo& type) {
        return type.maxWorth < definition.minWorth || type.maxWorth > definition.maxWorth;
    });
    return types;
}

}  // namespace

void EveryTask_QX_Helper::InitTask(EveryTaskStatus& task, const EveryTaskInfo& definition, uint8_t level) {
    const std::vector<SingleFishInfo> candidates = GetMeetConditionFish(definition, level);
    if (candidates.empty()) return;
    const SingleFishInfo& fish = RandElement(candidates);
    // The assignment replaces the whole record, so progress, reward and done go back to zero and
    // false. The target has to be set before the reward, which is computed from it.
    task = {.level = level,
            .fishType = static_cast<uint8_t>(fish.type),
            .target = saturated<uint16_t>(RandInt(definition.minTarget, definition.maxTarget)),
            .framePrefix = fish.framePrefix,
            .sheetName = fish.sheetName,
            .rotation = fish.rotation};
    // Without a chest for the level the reward stays 0.
    if (const LockScene* chest = g_GlobalUnits.getTollChest(level)) {
        const int64_t entryPrice = int64_t{chest->pearlPrice} * Server_QX_Config::sharedCfg()->gemRate;
        // The widening to 64 bits comes first, so that the products do not overflow an int. An
        // entry price of 1,000, a fish of 20, a cannon of 10 and a target of 15 give a stake of
        // 3,000; a roll of 60 makes 1,800 of it, and the reward is 1,000 + 1,800 + 300 = 3,100.
        const int64_t stake = int64_t{fish.maxWorth} * chest->minCannon * task.target;
        task.reward = saturated<int32_t>(entryPrice + stake * RandInt(50, 70) / 100 + kBaseReward);
    }
}

std::vector<EveryTaskInfo> EveryTask_QX_Helper::GetMeetConditionTask(int level) {
    std::vector<EveryTaskInfo> definitions;
    for (int i = 0; i < kMaxDefinitions; ++i) {
        RecordScan row(GetStr(formatText("Task%d", i), "GameConfig.ini", "EVERYTASK"));
        // The rows must be numbered from Task0 without a gap, because the first empty one ends the
        // reading.
        if (row.atEnd()) break;
        definitions.push_back(
            {row.strtokToInt(), row.strtokToInt(), row.strtokToInt(), row.strtokToInt(), row.strtokToInt()});
        if (definitions.back().level > level) break;
    }
    return definitions;
}

// The pointer leads into the helper's own array, so changes made through it change the task
// itself.
EveryTaskStatus* EveryTask_QX_Helper::GetTollTask(uint8_t level) {
    const auto task =
        std::ranges::find_if(m_TaskStatus, [level](const auto& t) { return t.level == level && !t.done; });
    return task == m_TaskStatus.end() ? nullptr : &*task;
}

// One catch advances one task at most: of two open tasks for the same fish, the second starts
// counting when the first is done. With a target of 3, the third catch sets done. The result is a
// copy, and nothing is saved here.
std::optional<EveryTaskStatus> EveryTask_QX_Helper::CheckTaskProgress(uint8_t level, uint8_t fishType) {
    for (EveryTaskStatus& task : m_TaskStatus) {
        if (task.done || task.level != level || task.fishType != fishType) continue;
        task.done = ++task.progress >= task.target;
        return task;
    }
    return std::nullopt;
}

void EveryTask_QX_Helper::WriteEveryTask() const {
    std::string text;
    for (const EveryTaskStatus& task : m_TaskStatus) text += TaskToChar(task) + '|';
    LocalData_QX_Helper::setEveryTask(kAllTasksKey, text);
}

// The date is stored with the first call of a day, and further calls on that day do nothing. The
// tasks must therefore be drawn before it, and later progress needs its own WriteEveryTask.
void EveryTask_QX_Helper::SynchEveryTask(int64_t now) const {
    if (CheckTheDayReceive(now)) return;
    LocalData_QX_Helper::setEveryTaskReceiveDate(now);
    WriteEveryTask();
}

bool EveryTask_QX_Helper::CheckTheDayReceive(int64_t now) {
    return Date_QX_Helper::CheckSameDate(LocalData_QX_Helper::getEveryTaskReceiveDate(), now);
}

std::optional<EveryTaskStatus> EveryTask_QX_Helper::CharToTask(std::string_view text) {
    RecordScan record(text);
    // Nine fields have eight separators between them. A record still carrying the "|" that
    // WriteEveryTask puts behind it has nine, and is refused.
    if (!CheckSplitCount(text, kFieldsPerTask - 1) || record.fieldCount() != kFieldsPerTask) return std::nullopt;
    return EveryTaskStatus{.level = static_cast<uint8_t>(record.strtokToInt()),
                           .fishType = static_cast<uint8_t>(record.strtokToInt()),
                           .progress = static_cast<uint16_t>(record.strtokToInt()),
                           .target = static_cast<uint16_t>(record.strtokToInt()),
                           .reward = record.strtokToInt(),
                           .done = record.strtokToInt() != 0,
                           .framePrefix = record.strtokStr(),
                           .sheetName = record.strtokStr(),
                           .rotation = record.strtokToInt()};
}

// CharToTask reads the fields in this same order. A "|" inside one of the two names would add a
// field and make the record unreadable.
std::string EveryTask_QX_Helper::TaskToChar(const EveryTaskStatus& task) {
    return joinRecord(task.level, task.fishType, task.progress, task.target, task.reward, task.done, task.framePrefix,
                      task.sheetName, task.rotation);
}
