// The time spent away from each level.
#include <algorithm>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "model/save/Saturating.h"
#include "server/daily/EveryTask_QX_Helper.h"

namespace {

// The records of all levels share one text under this key, so each save rewrites the whole text.
constexpr int kAllLevelsKey = 255;
constexpr size_t kListedLevels = 20;
constexpr size_t kFieldsPerLevel = 7;
constexpr int64_t kSecondsWhenClockWentBack = 12 * 60 * 60;

// The first level never locks.
bool isCountingAway(const LockSceneStatus& scene) {
    return !scene.locked && scene.level >= 2;
}

// The braces read their values from left to right, so the fields must stand here in the order in
// which SceneStatusToChar writes them.
LockSceneStatus readScene(RecordScan& record) {
    return {.level = static_cast<uint8_t>(record.strtokToInt()),
            .start = record.strtokToLong(),
            .secondsAway = record.strtokToLong(),
            .lastUpdate = record.strtokToLong(),
            .locked = record.strtokToInt() != 0,
            .flag = record.strtokToInt() != 0,
            .value = static_cast<uint8_t>(record.strtokToInt())};
}

}  // namespace

std::optional<LockSceneStatus> EveryTask_QX_Helper::CharToSceneStatus(std::string_view text) {
    RecordScan record(text);
    if (record.fieldCount() != kFieldsPerLevel) return std::nullopt;
    return readScene(record);
}

std::string EveryTask_QX_Helper::SceneStatusToChar(const LockSceneStatus& scene) {
    return joinRecord(scene.level, scene.start, scene.secondsAway, scene.lastUpdate, scene.locked, scene.flag,
                      scene.value);
}

// The division drops an incomplete record at the end: 15 fields make two levels. Level 1 is never
// in the stored text, because WriteLockScene skips it, so it is added at each load. Adding it also
// saves, which charges the other levels with the time since their stored lastUpdate.
void EveryTask_QX_Helper::LoadLocalLockScene() {
    RecordScan record(LocalData_QX_Helper::getLockScene(kAllLevelsKey));
    m_vcLockScene.resize(record.fieldCount() / kFieldsPerLevel);
    for (LockSceneStatus& scene : m_vcLockScene) scene = readScene(record);
    AddLockScene(1);
}

void EveryTask_QX_Helper::AddLockScene(uint8_t level) {
    auto scene = std::ranges::find(m_vcLockScene, level, &LockSceneStatus::level);
    // The insertion may move the vector's storage, so the iterator is taken anew from its result.
    if (scene == m_vcLockScene.end()) scene = m_vcLockScene.insert(scene, LockSceneStatus{.level = level});
    // The level is reset before the save. Otherwise WriteLockScene would charge it with the time
    // since its last visit, or skip it as locked.
    scene->start = scene->lastUpdate = Date_QX_Helper::GetSystemSecond();
    scene->secondsAway = 0;
    scene->locked = false;
    WriteLockScene();
}

void EveryTask_QX_Helper::WriteLockScene() {
    // Nothing was loaded, so the stored records must stay as they are.
    if (m_vcLockScene.empty()) return;
    std::string text;
    for (LockSceneStatus& scene : m_vcLockScene) {
        if (!isCountingAway(scene)) continue;
        // A level that reaches the limit here is still written once, marked as locked; later saves
        // leave it out.
        addTimeAway(scene, GetPassTime(scene.lastUpdate));
        text += SceneStatusToChar(scene) + '|';
    }
    LocalData_QX_Helper::setLockScene(kAllLevelsKey, text);
}

void EveryTask_QX_Helper::addTimeAway(LockSceneStatus& scene, int64_t seconds) const {
    addSaturating(scene.secondsAway, seconds);
    // Moving lastUpdate along keeps seconds from counting twice: after AddPassTime(60), a save
    // five seconds later adds only 5.
    scene.lastUpdate = Date_QX_Helper::GetSystemSecond();
    scene.locked = CheckLock(scene.secondsAway);
}

void EveryTask_QX_Helper::AddPassTime(int seconds) {
    for (LockSceneStatus& scene : m_vcLockScene) {
        if (isCountingAway(scene)) addTimeAway(scene, seconds);
    }
    if (m_LowReceive.state != LowReceive::Waiting) return;
    m_LowReceive.waited += seconds;
    const int64_t now = Date_QX_Helper::GetWebTime();
    // A web time of 0 leaves the relief waiting; the waited seconds are kept, so the next call
    // tries again.
    if (m_LowReceive.waited >= m_LowReceive.wait && now != 0) SynchServerTime(now);
}

// With since at 1000 and the clock at 400, the result is 43,200 and not -600, so time away never
// shrinks.
int64_t EveryTask_QX_Helper::GetPassTime(int64_t since) {
    const int64_t now = Date_QX_Helper::GetSystemSecond();
    return now < since ? kSecondsWhenClockWentBack : saturatingDifference(now, since);
}

bool EveryTask_QX_Helper::CheckLock(int64_t secondsAway) const {
    return secondsAway >= Server_QX_Config::sharedCfg()->sceneTime;
}

std::vector<LockSceneStatus> EveryTask_QX_Helper::GetLockSceneStatus() const {
    std::vector<LockSceneStatus> scenes = m_vcLockScene;
    std::ranges::sort(scenes, {}, &LockSceneStatus::level);
    while (scenes.size() < kListedLevels) {
        // The level follows from the position: with three records held, the first one added is
        // level 4.
        scenes.push_back({.level = static_cast<uint8_t>(scenes.size() + 1), .locked = true});
    }
    scenes.resize(kListedLevels);
    return scenes;
}
