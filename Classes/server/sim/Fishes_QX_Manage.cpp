/*
 * Keeps the living fish, groups and shots in pools and moves fish and groups on with each
 * Update(). Scripted frames, batch entries and groups all get their fish from AddTrackFish(), and
 * CreateFish() tells the fish callback of them. EraseFishFromVC() is the way back: it takes a fish
 * out of the live list, out of Fish_QX_Task's list and out of its group, then tells the callback.
 * Replies go to the data sink. Callback and sink are plain pointers, and either may be absent.
 */
#include "server/sim/Fishes_QX_Manage.h"

#include "server/protocol/DataSink.h"
#include "server/protocol/Fish_QX_Callback.h"
#include "server/sim/Fish_QX_Task.h"
#include "server/sim/SimTime.h"

namespace FishSpace {
namespace {

constexpr uint8_t kLastShotId = 249;

template <typename Test>
int worthOfLiveFish(const std::vector<Fish_QX_Base*>& fishes, Test counts) {
    int sum = 0;
    for (const Fish_QX_Base* fish : fishes) {
        if (fish->checkValid() && counts(*fish)) sum += fish->worth();
    }
    return sum;
}

}  // namespace

Fishes_QX_Manage::~Fishes_QX_Manage() {
    releaseAll();
}

void Fishes_QX_Manage::Init(Fish_QX_Callback* callback, DataSink* sink) {
    m_fishCallback = callback;
    m_dataSink = sink;
}

void Fishes_QX_Manage::Unbind(const Fish_QX_Callback* callback) {
    // Compares first, so a late call from a former callback leaves its successor bound.
    if (m_fishCallback == callback) m_fishCallback = nullptr;
}

void Fishes_QX_Manage::Unbind(const DataSink* sink) {
    if (m_dataSink == sink) m_dataSink = nullptr;
}

void Fishes_QX_Manage::QX_sendData(GameReply sub, Payload record) {
    if (!holdsReply(sub, record)) deliverData(sub, record);
}

void Fishes_QX_Manage::deliverData(GameReply sub, Payload record) {
    if (m_dataSink) m_dataSink->QX_onDataEvent(sub, record);
}

void Fishes_QX_Manage::SendTollGateInfoToClient(bool preparing, int background) {
    QX_sendData(GameReply::StageBackground, CMD_S_StageBackground{preparing, static_cast<uint8_t>(background)});
}

void Fishes_QX_Manage::createTollGate() {
    if (!m_tollGate) m_tollGate = std::make_unique<FishToll_QX_Gate>(this);
}

void Fishes_QX_Manage::startLevel(int level, int swatchId, int lineupId, int startTick) {
    // Comes first because the new level is started with kFishIdBase: a fish left over could hold a
    // main id that comes up again, and CreateSingleTrackFish() would refuse the newcomer.
    ClearAllElement();
    createTollGate();
    m_tollGate->SetNowTollGateInfo(level, swatchId, lineupId, FishToll_QX_Gate::kFishIdBase, startTick);
}

void Fishes_QX_Manage::Update(int pending, bool freeze) {
    UpdateTimer(kStepMs);
    if (freeze) return;
    // The fish move before groups and level launch new ones, so a newcomer is not moved on by this
    // walk until the next Update().
    stepFish();
    stepGroups(pending);
    if (m_tollGate) m_tollGate->Update(pending);
    // The special fish and their timers stand still while a formation runs.
    if (m_tollGate && !m_formationRunning) Fish_QX_Task::share()->Update(*this);
}

// Both walks go by index, since the table may erase fish while it is told of one.
void Fishes_QX_Manage::stepFish() {
    for (size_t i = 0; i < m_fish.live().size();) {
        Fish_QX_Base* fish = m_fish.live()[i];
        if (fish->UpdateFish() || !fish->checkValid()) {
            // This takes the fish out of the live list, so index i already stands for another fish
            // or the end and must not advance.
            EraseFishFromVC(fish);
        } else {
            ++i;
        }
    }
}

void Fishes_QX_Manage::stepGroups(int pending) {
    for (size_t i = 0; i < m_groups.live().size();) {
        Fish_QX_Group* group = m_groups.live()[i];
        if (group->Update(pending)) {
            ++i;
        } else {
            m_groups.recycle(group);
        }
    }
}

// Uses the normal erasure, so the callback hears of each fish, unlike in releaseAll(). Erasing a
// member may recycle its group on the way, so both loops look at the front afresh each time. Shots
// are left alone.
void Fishes_QX_Manage::ClearAllElement() {
    while (!m_fish.live().empty()) EraseFishFromVC(m_fish.live().front());
    while (!m_groups.live().empty()) m_groups.recycle(m_groups.live().front());
}

void Fishes_QX_Manage::releaseAll() {
    // Fish_QX_Task outlives the table, so its pointers have to go before the records do.
    for (const Fish_QX_Base* fish : m_fish.live()) Fish_QX_Task::share()->forget(fish);
    m_fish.clear();
    m_shots.clear();
    m_groups.clear();
    m_tollGate.reset();
    m_formationRunning = false;
}

void Fishes_QX_Manage::CreateFish(bool scripted, const std::vector<ScriptFrame>& frames,
                                  const std::vector<FishInSwatch>& batch, int delay) {
    // A batch that comes too late is dropped whole, before it can change m_formationRunning.
    if (delay > kMaxDelay) return;
    m_formationRunning = scripted;
    if (!scripted) {
        for (const FishInSwatch& entry : batch) launchBatchEntry(entry, delay);
        return;
    }
    for (const ScriptFrame& frame : frames) {
        Fish_QX_Base* fish = CreateSingleTrackFish({.mainId = AddNowTollGateFishMaxID(),
                                                    .fishType = frame.fishType,
                                                    .trackId = frame.trackId,
                                                    .bigTrack = frame.bigTrack,
                                                    .offsetX = frame.offsetX,
                                                    .offsetY = frame.offsetY});
        CreateFish(fish, delay, true);
    }
}

void Fishes_QX_Manage::launchBatchEntry(const FishInSwatch& entry, int delay) {
    // The same field is a script id for a group and a track id for a single fish, where 0 launches
    // nothing.
    if (entry.fishType == FishInSwatch::kGroup) {
        CreatFish_QX_Group(entry.trackOrScriptId, entry.groupTrackId, AddNowTollGateFishMaxID());
    } else if (entry.trackOrScriptId != 0) {
        Fish_QX_Base* fish = CreateSingleTrackFish({.mainId = AddNowTollGateFishMaxID(),
                                                    .fishType = entry.fishType,
                                                    .trackId = entry.trackOrScriptId,
                                                    .bigTrack = true});
        // Charged before CreateFish(), so the callback already sees the final kind.
        if (fish) Fish_QX_Task::share()->AtvTaskFish(fish);
        CreateFish(fish, delay);
    }
}

void Fishes_QX_Manage::CreateFish(Fish_QX_Base* fish, int delay, bool scripted) {
    if (!fish) return;
    fish->setDelay(delay);
    if (m_fishCallback) m_fishCallback->QX_createFish(fish, scripted);
}

int Fishes_QX_Manage::AddNowTollGateFishMaxID() {
    createTollGate();
    return m_tollGate->AddNowTollGateFishMaxID();
}

Fish_QX_Base* Fishes_QX_Manage::AddTrackFish(const FishSetup& setup) {
    if (setup.delay > kMaxDelay) return nullptr;
    // The spare record is filled in before it goes live; on failure it is wiped and does not reach
    // the live list.
    if (Fish_QX_Base& spare = m_fish.spare(); !spare.SetFishInfo(setup)) {
        spare.Reset(0);
        return nullptr;
    }
    Fish_QX_Base* fish = m_fish.activate();
    // Group members are announced here; a single fish is left to the caller, which may still
    // change its kind.
    if (setup.memberIndex > 0) CreateFish(fish, setup.delay);
    return fish;
}

Fish_QX_Base* Fishes_QX_Manage::CreateSingleTrackFish(const FishSetup& setup) {
    return GetFishInfo(setup.mainId, 0) ? nullptr : AddTrackFish(setup);
}

Fish_QX_Group* Fishes_QX_Manage::CreatFish_QX_Group(int scriptId, int trackId, int groupId, int startStep) {
    if (findGroup(groupId)) return nullptr;
    m_groups.spare().Reset(this, groupId, scriptId, trackId, startStep);
    return m_groups.activate();
}

void Fishes_QX_Manage::EraseFishFromVC(Fish_QX_Base* fish) {
    // Stops when recycle() refuses the fish, so neither its group nor the callback is told twice.
    if (!m_fish.recycle(fish)) return;
    Fish_QX_Task::share()->forget(fish);
    if (fish->memberIndex() > 0) JudgeIfNeedEraseFish_QX_Group(fish->mainId(), fish->memberIndex());
    // The callback comes before the status turns to Free, so it can still see how the fish ended.
    if (m_fishCallback) m_fishCallback->QX_freeFish(fish);
    fish->setStatus(FishStatus::Free);
}

void Fishes_QX_Manage::JudgeIfNeedEraseFish_QX_Group(int groupId, int memberIndex) {
    Fish_QX_Group* group = findGroup(groupId);
    if (!group) return;
    group->memberLeft(memberIndex);
    // A group whose members are all gone stays while its script has more to launch.
    if (group->isComplete() && !group->hasLiveMembers()) m_groups.recycle(group);
}

Fish_QX_Group* Fishes_QX_Manage::findGroup(int groupId) const {
    return m_groups.find([=](const Fish_QX_Group& group) { return group.groupId() == groupId; });
}

Fish_QX_Base* Fishes_QX_Manage::GetFishInfo(int mainId, int memberIndex) const {
    return m_fish.find([=](const Fish_QX_Base& fish) { return fish.is(mainId, memberIndex); });
}

int Fishes_QX_Manage::GetAllFishScore() const {
    return worthOfLiveFish(m_fish.live(), [](const Fish_QX_Base& fish) { return !isRScore(fish.specialKind()); });
}

int Fishes_QX_Manage::GetSameBombScore(int fishType) const {
    return worthOfLiveFish(m_fish.live(), [=](const Fish_QX_Base& fish) { return fish.fishType() == fishType; });
}

LiveShot* Fishes_QX_Manage::AddShot(uint16_t seat, uint16_t bulletId, uint16_t multiple, bool doubled) {
    // Seat and bullet id together must be unique among the live shots, or GetShotInfo() could find
    // the wrong one.
    if (GetShotInfo(seat, bulletId)) return nullptr;
    m_shots.spare() = {seat, bulletId, multiple, doubled};
    return m_shots.activate();
}

LiveShot* Fishes_QX_Manage::GetShotInfo(uint16_t seat, uint16_t bulletId) const {
    return m_shots.find([=](const LiveShot& shot) { return shot.seat == seat && shot.bulletId == bulletId; });
}

// Searches again after each removal until nothing matches; with `wholeSeat` the bullet id is
// ignored.
void Fishes_QX_Manage::RemoveShot(uint16_t seat, uint16_t bulletId, bool wholeSeat) {
    const auto matches = [=](const LiveShot& shot) {
        return shot.seat == seat && (wholeSeat || shot.bulletId == bulletId);
    };
    while (LiveShot* shot = m_shots.find(matches)) m_shots.recycle(shot);
}

uint8_t Fishes_QX_Manage::GetShotMainID() {
    // Runs from 1 to 249 and round again: 248 gives 249, and 249 gives 0 + 1 = 1, so 0 is never
    // handed out.
    m_shotCounter = m_shotCounter % kLastShotId + 1;
    return m_shotCounter;
}

}  // namespace FishSpace
