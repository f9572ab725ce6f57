/*
 * Runs the timers of the special kinds and launches their fish on the table it is given.
 * readConfig() fills the list of kinds; Update() then steps their timers, draws against the rate
 * and either launches fish or opens the lightning, during which AtvTaskFish() charges ordinary
 * newcomers. Fish that die together stay in one list until they die or the table calls forget(),
 * and fishDead() turns that list into coins and victims. Kill counts are kept in the user
 * defaults.
 */
#include "server/sim/Fish_QX_Task.h"

#include <algorithm>
#include <utility>

#include "QX_GameView/match/model/InMatch.h"
#include "engine/core/Content.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/Format.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/protocol/GameRecords.h"
#include "server/protocol/RecordText.h"
#include "server/sim/Fishes_QX_Manage.h"
#include "server/sim/RandInt.h"
#include "server/sim/SimTime.h"

namespace FishSpace {
namespace {

constexpr int kBossNoticeSeconds = 4;
constexpr int kLightningMs = 8000;
constexpr int kTrackReservedSteps = 100;
// A day is 86,400,000 ms, which still fits the int that stepTimer() counts in.
constexpr int kMaxPeriodSeconds = 24 * 60 * 60;
constexpr int kFirstDoubleTimerParam = 100;  // Plus the seat.

bool isKnownKind(int kind) {
    return kind >= 0 && kind < FishKind::Count;
}

std::string killCountKey(int kind) {
    return formatText("isFirstKill_%d", kind);
}

bool luckHolds(const Fish_QX_TaskInfo& task) {
    // The draw runs from 0 to 99, so a rate of 30 holds for 0 to 29; a rate of 0 never holds and
    // one of 100 always does.
    return lrand48() % 100 < task.rate;
}

// Whether the period of the timer has run out with this step, `earlyMs` ahead of time.
bool stepTimer(int& elapsedMs, int periodSeconds, int earlyMs = 0) {
    // A period of 0 counts as one step, so such a timer fires at each step.
    const int periodMs = std::max(periodSeconds * 1000, kStepMs);
    elapsedMs += kStepMs;
    if (elapsedMs < periodMs - earlyMs) return false;
    // Taking off the full period, not setting 0, keeps the rhythm. With 60 s and 4 s early, the
    // first notice falls at 56 s and leaves -4 s, so the next falls at 116 s, again 4 s ahead of
    // the appearance at 120 s.
    elapsedMs -= periodMs;
    return true;
}

// The prize fish stay out of the arena, and those that pay R-score need a channel that has the exchange.
bool mayAppear(int kind) {
    if (kind < FishKind::Immortal || kind > FishKind::RedBag) return true;
    if (inMatch()) return false;
    if (kind == FishKind::RedBag) return true;
    const ChannelCfg& channel = Server_QX_Config::share()->QX_GetChannelCfg();
    return FishKind::paysRScore(kind) && channel.bExChangeTel_Shu != 0 && channel.bAllOpen != 0;
}

int catchesMissingForLevelTask() {
    const int level = ThroughTask_QX_Helper::share()->getTollIDNow();
    const ThroughTaskInfo* task = ThroughTask_QX_Helper::share()->getThroughTaskInfo(level);
    // Gives 0 when the level has no task or is not the current one; 12 catches where 10 are asked
    // give 0 as well, not -2.
    return task && level == g_GlobalUnits.m_currentToll ? std::max(task->FishCount - task->iCount, 0) : 0;
}

}  // namespace

Fish_QX_Task* Fish_QX_Task::share() {
    // Never deleted, so a table released while the program ends can still call forget().
    static auto* const instance = new Fish_QX_Task;
    return instance;
}

// The new entries start with their timers at zero, while open kinds, linked fish and reserved
// tracks carry over.
void Fish_QX_Task::readConfig(int level) {
    m_fishInfos.clear();
    m_tasks.clear();
    m_bossAnnounced = false;

    const std::string fileName = formatText("toll%d_task.ini", level);
    const ReadIni_QX_Helper file(fileName);
    for (int kind = 0; kind < SingleFishInfo::kMaxSections; ++kind) {
        std::optional<SingleFishInfo> info = SingleFishInfo::read(file, kind);
        if (!info) continue;
        m_fishInfos.push_back(std::move(*info));

        const std::string section = std::to_string(kind);
        std::vector<int> fishTypes = file.readSplitInt("FISHKIND", section);
        fishTypes.resize(std::min(fishTypes.size(), Fish_QX_TaskInfo::kMaxFishTypes));
        m_tasks.push_back({.kind = kind,
                           .time = std::clamp(file.GetValueInt("TIME", section), 0, kMaxPeriodSeconds),
                           .rate = file.GetValueInt("RATE", section),
                           .fishTypes = std::move(fishTypes)});
    }
    if (m_tasks.empty() && !file.buffer().empty()) engine::reportBroken(fileName, "it describes no special fish");
}

const SingleFishInfo* Fish_QX_Task::getFishInfo(int kind) const {
    const auto found = std::ranges::find(m_fishInfos, kind, &SingleFishInfo::type);
    return found == m_fishInfos.end() ? nullptr : &*found;
}

const Fish_QX_TaskInfo* Fish_QX_Task::getFish_QX_TaskInfo(int kind) const {
    const auto found = std::ranges::find(m_tasks, kind, &Fish_QX_TaskInfo::kind);
    return found == m_tasks.end() ? nullptr : &*found;
}

void Fish_QX_Task::Update(Fishes_QX_Manage& table) {
    for (auto& [trackId, steps] : m_tracksInUse) ++steps;
    // A track taken at a launch stays reserved until the 100th Update() after it, which keeps the
    // next special fish off it for that long.
    std::erase_if(m_tracksInUse, [](const auto& track) { return track.second >= kTrackReservedSteps; });

    for (size_t i = 0; i < m_tasks.size(); ++i) {
        // The notice goes before the appearance, since with a time of 4 s or less both timers can
        // fire in the same step.
        if (m_tasks[i].kind == FishKind::Boss) stepBossNotice(table, m_tasks[i]);
        stepAppearance(table, m_tasks[i]);
    }
    stepLightning();
    EraseVCFish();
}

void Fish_QX_Task::stepBossNotice(Fishes_QX_Manage& table, Fish_QX_TaskInfo& task) {
    if (!stepTimer(task.noticeMs, task.time, kBossNoticeSeconds * 1000) || !luckHolds(task)) return;
    m_bossAnnounced = true;
    SendTaskBossNotice(table);
}

void Fish_QX_Task::stepAppearance(Fishes_QX_Manage& table, Fish_QX_TaskInfo& task) {
    if (!stepTimer(task.appearMs, task.time)) return;
    // An announced boss comes without a second draw. The flag is cleared as it is read, so one
    // notice counts for one appearance.
    const bool announced = task.kind == FishKind::Boss && std::exchange(m_bossAnnounced, false);
    if (!announced && !luckHolds(task)) return;
    if (task.kind == FishKind::Lightning) {
        // The lightning launches no fish of its own; opening it lets AtvTaskFish() charge ordinary
        // ones.
        setOpen(task.kind, true);
    } else {
        createTaskFish(table, task.kind);
    }
}

void Fish_QX_Task::stepLightning() {
    // Counts only while the lightning is open and falls back to 0 otherwise, so the next one gets
    // its full time.
    m_lightningMs = isOpen(FishKind::Lightning) ? m_lightningMs + kStepMs : 0;
    if (m_lightningMs > kLightningMs) closeLightning();
}

void Fish_QX_Task::closeLightning() {
    setOpen(FishKind::Lightning, false);
    m_lightningMs = 0;
}

void Fish_QX_Task::SendTaskBossNotice(Fishes_QX_Manage& table) const {
    CMD_S_TaskNotice notice{.kind = FishKind::Boss, .noticeKind = kBossNoticeSeconds};
    if (const SingleFishInfo* boss = getFishInfo(FishKind::Boss)) {
        setRecordText(notice.name, boss->framePrefix);
        notice.worth = boss->minWorth;
    }
    notice.missingCount = catchesMissingForLevelTask();
    table.QX_sendData(GameReply::TaskNotice, notice);
}

void Fish_QX_Task::createTaskFish(Fishes_QX_Manage& table, int kind) {
    static constexpr Offset kAlone[] = {{0, 0}};
    static constexpr Offset kColumnOfThree[] = {{0, -90}, {0, 0}, {0, 90}};
    static constexpr Offset kSquareOfFour[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};

    if (!mayAppear(kind)) return;
    const int trackId = FishTrack::GetRandTrackID(kind, FishTrack::TrackType::Monster, m_tracksInUse);
    if (trackId == FishTrack::kNoTrack) return;
    m_tracksInUse[trackId] = 0;

    switch (kind) {
        case FishKind::SetOfThree: return launch(table, kind, RandTaskFish(kind), trackId, kColumnOfThree);
        case FishKind::SetOfFour: return launch(table, kind, RandTaskFish(kind), trackId, kSquareOfFour);
        case FishKind::SameBomb: return launch(table, kind, RandTaskFish(kind), trackId, kAlone);
        // For the remaining kinds the kind number serves as the fish type as well.
        default: return launch(table, kind, kind, trackId, kAlone);
    }
}

void Fish_QX_Task::launch(Fishes_QX_Manage& table, int kind, int fishType, int trackId,
                          std::span<const Offset> offsets) {
    for (const Offset& offset : offsets) {
        // Every fish gets a main id of its own, so to the table the members of a set are single
        // fish; what ties them together is m_linkedFish and their common kind.
        Fish_QX_Base* fish = table.CreateSingleTrackFish({.mainId = table.AddNowTollGateFishMaxID(),
                                                          .fishType = fishType,
                                                          .trackId = trackId,
                                                          .specialKind = kind,
                                                          .bigTrack = true,
                                                          .offsetX = offset.x,
                                                          .offsetY = offset.y});
        if (fish && FishKind::diesTogether(kind)) m_linkedFish.push_back(fish);
        table.CreateFish(fish, 0);
    }
}

void Fish_QX_Task::AtvTaskFish(Fish_QX_Base* fish) {
    if (!isOpen(FishKind::Lightning) || fish->specialKind() != FishKind::Ordinary) return;
    const Fish_QX_TaskInfo* lightning = getFish_QX_TaskInfo(FishKind::Lightning);
    if (!lightning || std::ranges::count(lightning->fishTypes, fish->fishType()) == 0) return;
    fish->setSpecialKind(FishKind::Lightning);
    m_linkedFish.push_back(fish);
}

int Fish_QX_Task::RandTaskFish(int kind) const {
    const bool drawsType = kind == FishKind::SetOfThree || kind == FishKind::SetOfFour || kind == FishKind::SameBomb;
    const Fish_QX_TaskInfo* task = getFish_QX_TaskInfo(kind);
    return drawsType && task ? RandElementOr(task->fishTypes, kNoFishType) : kNoFishType;
}

// At a multiple of 5, linked fish worth 10, 20 and 30 bring 300 coins. A kind that dies alone pays
// its minimum worth times the multiple and leaves `victims` as it was.
int64_t Fish_QX_Task::fishDead(int kind, int multiple, std::vector<Fish_QX_Base*>& victims) {
    countKill(kind);
    if (!FishKind::diesTogether(kind)) {
        const SingleFishInfo* info = getFishInfo(kind);
        return info ? int64_t{multiple} * info->minWorth : 0;
    }

    // Summed before the fish leave the list, since GetTaskScore() reads that list. The product is
    // made in 64 bits, so a high multiple does not overflow an int.
    const int64_t coins = int64_t{multiple} * GetTaskScore(kind);
    // Goes by kind alone, so two sets of the same kind that swim at the same time die together.
    const auto isOfKind = [kind](const Fish_QX_Base* fish) { return fish->specialKind() == kind; };
    EraseVCFish();
    victims.clear();
    std::ranges::copy_if(m_linkedFish, std::back_inserter(victims), isOfKind);
    // Struck out here, so a second kill of this kind finds none of them to pay for again.
    std::erase_if(m_linkedFish, isOfKind);
    // Ends the lightning with the payout, so newcomers are no longer charged.
    if (kind == FishKind::Lightning) closeLightning();
    return coins;
}

int Fish_QX_Task::GetTaskScore(int kind) const {
    int sum = 0;
    for (const Fish_QX_Base* fish : m_linkedFish) {
        if (fish->specialKind() == kind && fish->checkValid()) sum += fish->worth();
    }
    return sum;
}

void Fish_QX_Task::EraseVCFish() {
    std::erase_if(m_linkedFish, [](const Fish_QX_Base* fish) { return !fish->checkValid(); });
}

// Records are pooled, so a pointer kept here would come to mean another fish.
void Fish_QX_Task::forget(const Fish_QX_Base* fish) {
    std::erase(m_linkedFish, fish);
}

// Timers, reserved tracks and kill counts stay as they are.
void Fish_QX_Task::ResetFish_QX_Task() {
    m_open.fill(false);
    m_linkedFish.clear();
}

bool Fish_QX_Task::isOpen(int kind) const {
    return isKnownKind(kind) && m_open[kind];
}

void Fish_QX_Task::setOpen(int kind, bool open) {
    if (isKnownKind(kind)) m_open[kind] = open;
}

void Fish_QX_Task::loadFinishTaskCount() {
    for (int kind = 0; kind < FishKind::Count; ++kind) {
        m_killCounts[kind] = engine::UserDefaults::getInt(killCountKey(kind));
    }
}

void Fish_QX_Task::countKill(int kind) {
    if (!isKnownKind(kind)) return;
    // Stored at each kill, so the count outlives the program. isFirstKill() has to be asked before
    // fishDead(), which counts the kill first of all.
    engine::UserDefaults::setInt(killCountKey(kind), ++m_killCounts[kind]);
    engine::UserDefaults::flush();
}

bool Fish_QX_Task::isFirstKill(int kind) const {
    return isKnownKind(kind) && m_killCounts[kind] == 0;
}

bool Fish_QX_Task::DoubleAtv(uint16_t seat) const {
    return seat < m_doubled.size() && m_doubled[seat];
}

void Fish_QX_Task::OnTimerTaskEvent(int, int param) {
    const int seat = param - kFirstDoubleTimerParam;
    if (seat >= 0 && seat < std::ssize(m_doubled)) m_doubled[seat] = false;
}

}  // namespace FishSpace
