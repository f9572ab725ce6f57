// How far the fish tasks have come: the day's task of a level, as saved, and the timed task of the room, which is not.
#include "driver/Driver.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "model/task/TaskFish.h"
#include "model/task/TimeTask_QX_Helper.h"

using namespace engine;

namespace {

Json::Value savedDayTask(int level) {
    const std::optional<std::string> text = Files::readSave("EveryDayTask1.dat");
    require(text.has_value(), "the day's tasks have not been saved");
    std::optional<Json::Value> root = parseJson(*text);
    // The list is kept beside its check; an older file is the list alone.
    if (root && root->isObject()) root = (*root)["m_list"];
    require(root && root->isArray(), "the day's tasks are not a list");
    for (const Json::Value& task : *root) {
        if (task["iToll"].asInt() == level) return task;
    }
    throw StepFailure("level " + std::to_string(level) + " has no task today");
}

// `day task LEVEL PART`: the fish caught for part 0, 1 or 2, or with `finished` after it 1 once it is finished;
// `day task LEVEL box`: how often its box was opened.
const Quantity kDayTask("day task", [](Driver&, Words& words) -> int64_t {
    const Json::Value task = savedDayTask(static_cast<int>(words.integer()));
    if (words.take("box")) return task["iFinishCount"].asInt();
    const int64_t part = words.integer();
    require(part >= 0 && part < kTaskTierCount, "a task has parts 0 to 2");
    const Json::Value& row = task["taskInfo"][static_cast<int>(part)];
    return words.take("finished") ? row["bFinish"].asBool() : row["iCount"].asInt();
});

// The fish caught for the timed task, or with `target` how many it asks for.
const Quantity kTimedTask("timed task", [](Driver&, Words& words) -> int64_t {
    const OneTaskInfo& task = TimeTask_QX_Helper::share()->task();
    return words.take("target") ? task.target : task.count;
});

}  // namespace
