/*
 * Runs the ladder of fish-catching levels: toll.ini supplies each level's task, and the save file
 * lays the player's progress over it. A catch goes through addFish(), and the one that reaches the
 * target makes finishLevel() open the next level. CheckTollUpdate() clears the day's catches and
 * renews the prize claims when the server day changes, while opened levels and raised rewards are
 * kept. Level numbers start at 1 and the array at 0, so lookups go through getThroughTaskInfo() or
 * find(), which give null outside the ladder file's range.
 */
#include "model/task/ThroughTask_QX_Helper.h"

#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/save/Saturating.h"
#include "server/protocol/LobbyRecords.h"
#include "server/protocol/RecordText.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/Fish_QX_Task.h"

using namespace FishSpace;

namespace {

constexpr int kLastLevelOfPlainFish = 28;  // The levels above ask for a special fish.
constexpr int kLevelsPerMedal = 5;
constexpr int kHalfwayLevel = 20;
constexpr int kStatisticHalfway = 5105;
constexpr int kStatisticLadderDone = 5106;
constexpr int kScorePerRewardCoin = 100;
constexpr int kRewardGrowthLimit = 3;

// Levels 29 and 30 look their fish up in another table than the levels below. The caller has to
// expect null.
const SingleFishInfo* taskFishOf(const ThroughTaskInfo& level) {
    return level.iToll <= kLastLevelOfPlainFish ? FishConfInfo::GetFishInfo(level.FishType)
                                                : Fish_QX_Task::share()->getFishInfo(level.FishType);
}

}  // namespace

// Holds only the player's progress; the task itself is read from toll.ini at each start and so
// follows changes to that file.
void ThroughTaskInfo::describe(SaveFields& f) {
    f("iCount", iCount, kNotNegative);
    f("bOpen", bOpen);
    f("iRewardNow", iRewardNow, kNotNegative);
    f("lOpenTime", lOpenTime, kStoredTimeRange);
    f("lGetPrizeTime", lGetPrizeTime, kStoredTimeRange);
    // A level's prize is claimed once a day: the day's reset and the level's opening give one claim.
    f("iGetPrizeCount", iGetPrizeCount, {0, 1});
}

ThroughTask_QX_Helper* ThroughTask_QX_Helper::share() {
    static auto* instance = new ThroughTask_QX_Helper;
    return instance;
}

// The order matters: loadLevels() overwrites whole entries, so it has to come before load() puts
// the progress in. The first ladder level is then opened for a new player, which does nothing for
// one who has it open already.
ThroughTask_QX_Helper::ThroughTask_QX_Helper() : SavedModel("ThroughTask.dat") {
    keepChecked();
    loadLevels();
    load();
    SetTollOpen(kFirstLadderLevel, true);
    CheckTollUpdate();
}

void ThroughTask_QX_Helper::describe(SaveFields& f) {
    f.wholeArray(m_levels);
}

void ThroughTask_QX_Helper::loadLevels() {
    const ReadIni_QX_Helper file("toll.ini");
    for (int number = 1; number <= kLastLevel; ++number) {
        const auto read = [&file, section = std::to_string(number)](const char* key) {
            return file.GetValueInt(key, section);
        };
        // The members not named here fall back to their defaults, so running this later would wipe
        // the progress. The raised reward starts out equal to the configured one.
        m_levels[number - 1] = {.iToll = number,
                                .FishType = read("FishType"),
                                .FishCount = read("FishCount"),
                                .Reward = read("Reward"),
                                .iRewardNow = read("Reward"),
                                .RewardType = read("RewardType"),
                                .RewardCount = read("RewardCount"),
                                .MinScore = read("MinScore"),
                                .MaxScore = read("MaxScore")};
    }
}

const ThroughTaskInfo* ThroughTask_QX_Helper::getThroughTaskInfo(int level) const {
    return level >= 1 && level <= kLastLevel ? &m_levels[level - 1] : nullptr;
}

ThroughTaskInfo* ThroughTask_QX_Helper::find(int level) {
    return const_cast<ThroughTaskInfo*>(getThroughTaskInfo(level));
}

bool ThroughTask_QX_Helper::CheckTollUpdate() {
    // What a new player caught before the first check with a server time belongs to that first day.
    if (resetTime() == 0 && Date_QX_Helper::GetWebTime() != 0) {
        // Stamping the time without clearing anything makes the check below see the same day, so
        // the early catches stay.
        resetTime() = Date_QX_Helper::GetWebTime();
        save();
    }
    if (!isAnotherServerDay(resetTime())) return false;
    for (ThroughTaskInfo& level : m_levels) {
        level.iCount = 0;
        level.lGetPrizeTime = 0;
        // Closed and unfinished levels get a claim as well; CheckGetTollPrize() still asks for a
        // finished task.
        level.iGetPrizeCount = 1;
    }
    resetTime() = Date_QX_Helper::GetWebTime();
    save();
    return true;
}

void ThroughTask_QX_Helper::SetTollOpen(int level, bool open) {
    ThroughTaskInfo* info = find(level);
    // Returning for an open level protects its count: finishing level 11 again on a later day must
    // not clear today's catches of level 12. A level past the last one has no entry and is
    // ignored.
    if (!info || info->bOpen || !open) return;
    info->bOpen = true;
    info->iCount = 0;
    info->lOpenTime = Date_QX_Helper::GetWebTime();
    info->iGetPrizeCount = 1;
    save();
}

bool ThroughTask_QX_Helper::IsTollOpen(int level) const {
    const ThroughTaskInfo* info = getThroughTaskInfo(level);
    return info && info->bOpen;
}

bool ThroughTask_QX_Helper::IsTollFinish(int level) const {
    const ThroughTaskInfo* info = getThroughTaskInfo(level);
    return info && info->finished();
}

int ThroughTask_QX_Helper::getTollIDNow() const {
    // With 11 to 14 open this stops at 15 and gives 14. Level 31 has no entry and counts as
    // closed, which ends the loop at the top.
    int level = kFirstLadderLevel;
    while (IsTollOpen(level)) ++level;
    return level - 1;
}

int ThroughTask_QX_Helper::GetMaxOpenTollID() const {
    // Searches from the top down, so unfinished levels below the one found make no difference.
    int level = kLastLevel;
    while (level >= kFirstLadderLevel && !IsTollFinish(level)) --level;
    return level;
}

LevelCatch ThroughTask_QX_Helper::addFish(int level, int fishType) {
    ThroughTaskInfo* info = find(level);
    // Refusing a finished level keeps the count from passing the target, and lets Finished be
    // answered once per level and day.
    if (!info || !info->bOpen || info->FishType != fishType || info->finished()) return LevelCatch::Ignored;
    ++info->iCount;
    save();
    if (!info->finished()) return LevelCatch::Counted;
    finishLevel(level);
    return LevelCatch::Finished;
}

void ThroughTask_QX_Helper::finishLevel(int level) {
    // For level 30 this asks for level 31, which SetTollOpen() ignores.
    SetTollOpen(level + 1, true);
    if (level == kHalfwayLevel) PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticHalfway, 1);
    if (level == kLastLevel) PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticLadderDone, 1);
    // Five levels share a medal step: 11 to 15 give 0, 16 to 20 give 1, and 26 to 30 give 3.
    MedalLevel_QX_Helper::share()->QX_checkMedal(MedalKind::LevelTask, (level - kFirstLadderLevel) / kLevelsPerMedal);
}

bool ThroughTask_QX_Helper::CheckGetTollPrize(int level) const {
    const ThroughTaskInfo* info = getThroughTaskInfo(level);
    return info && info->finished() && info->iGetPrizeCount > 0 && isAnotherServerDay(info->lGetPrizeTime);
}

// Tests only the claim count, not whether the task is finished, so CheckGetTollPrize() has to be
// asked first.
void ThroughTask_QX_Helper::GetTollPrize(int level) {
    ThroughTaskInfo* info = find(level);
    if (!info || info->iGetPrizeCount < 1) return;
    --info->iGetPrizeCount;
    info->lGetPrizeTime = Date_QX_Helper::GetWebTime();
    save();
}

void ThroughTask_QX_Helper::sendTollInfo() const {
    // This is the level of the room being played, which need not be the newest one. Without an
    // entry for it, the notice goes out with the level number alone.
    LevelTaskNotice notice{.level = g_GlobalUnits.m_currentToll};
    if (const ThroughTaskInfo* info = getThroughTaskInfo(notice.level)) {
        notice.fishType = info->FishType;
        notice.target = info->FishCount;
        notice.caught = info->iCount;
        notice.reward = info->Reward;
        if (const SingleFishInfo* fish = taskFishOf(*info)) {
            setRecordText(notice.framePrefix, fish->framePrefix);
            setRecordText(notice.animationName, fish->animationName);
        }
    }
    QX_sendLobbyData(LobbyReply::LevelTask, notice);
}

bool ThroughTask_QX_Helper::addScore(int score) {
    if (getTollIDNow() != g_GlobalUnits.m_currentToll) return false;
    // The lookup cannot be null here, since getTollIDNow() stays within 10 to 30.
    ThroughTaskInfo& info = *find(getTollIDNow());
    const auto limit = saturated<int32_t>(int64_t{info.Reward} * kRewardGrowthLimit);
    if (info.iRewardNow >= limit) return false;

    addSaturating(info.iScoreRemainder, score);
    if (info.iScoreRemainder < kScorePerRewardCoin) return false;
    // With 40 left over, a score of 270 makes 310: the reward rises by 3 and 10 carry over to the
    // next call. The last rise is cut off at the limit.
    info.iRewardNow = std::min(saturatingSum(info.iRewardNow, info.iScoreRemainder / kScorePerRewardCoin), limit);
    info.iScoreRemainder %= kScorePerRewardCoin;
    save();
    return true;
}
