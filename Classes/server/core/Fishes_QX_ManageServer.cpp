// The server's life, its timers and the list of lobby receivers.
#include "server/core/Fishes_QX_ManageServer.h"

#include <algorithm>
#include <ranges>

#include "QX_GameView/base/Game_QX_Helper.h"
#include "engine/core/Clock.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/lobby/LobbyData_QX_Sink.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/task/TimeTask_QX_Helper.h"
#include "server/control/FishControl_QX_Helper.h"
#include "server/control/Fish_QX_Contral.h"
#include "server/core/HeldReplies.h"
#include "server/core/ServerTimerId.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/Fish_QX_Task.h"

namespace FishSpace {
namespace {

constexpr int kSaveDailyRecordsMs = 60'000;

}  // namespace

// With `create` false a caller learns whether the server still exists without bringing it to life,
// as the callbacks of a landed claim do before they deliver their replies.
Fishes_QX_ManageServer* Fishes_QX_ManageServer::share(bool create) {
    if (m_pFish_QX_Manage || !create) return m_pFish_QX_Manage;
    // The pointer is set before the models load, since they may ask for the server.
    m_pFish_QX_Manage = new Fishes_QX_ManageServer;
    m_pFish_QX_Manage->LoadLocalData();
    m_pFish_QX_Manage->m_control->LoadAccumulate();
    return m_pFish_QX_Manage;
}

// The pointer is null before the destructor starts, so nothing that runs from there may call
// share() with its default argument: that would create a second server in the middle of the first
// one's end.
void Fishes_QX_ManageServer::purge() {
    delete std::exchange(m_pFish_QX_Manage, nullptr);
}

Fishes_QX_ManageServer::Fishes_QX_ManageServer() : m_control(std::make_unique<Fish_QX_Contral>()) {
    startStandingTimers();
}

Fishes_QX_ManageServer::~Fishes_QX_ManageServer() {
    Reset();
    FishConfInfo::reset();
}

void Fishes_QX_ManageServer::startStandingTimers() {
    SetTimer(ServerTimerId::SaveDailyRecords, kSaveDailyRecordsMs, kForever);
}

void Fishes_QX_ManageServer::loadCfg() {
    createTollGate();
    engine::Clock::reseed();
    EveryTask_QX_Helper::share()->LoadLowReceive();
    FishControl_QX_Helper::share()->init();
    Raffle_QX_Helper::share()->init(Server_QX_Config::share());
    // This is the first draw for each seat; later ones come through OnTimerEvent, where the
    // timer's id names the seat.
    for (uint16_t seat = 0; seat < kSeatCount; ++seat) drawBotLuck(seat);
}

void Fishes_QX_ManageServer::ShowStartNextTollGateID(int level, bool start) {
    ClearAllElement();
    m_minCannon = Game_QX_Helper::GetCustomMinCannon();
    if (!start) return;
    createTollGate();
    startLevel(level);
}

void Fishes_QX_ManageServer::Update(int pending) {
    Fishes_QX_Manage::Update(pending, m_frozen);
}

void Fishes_QX_ManageServer::UserLeavel() {
    // Skill ids start at 1. Reset wipes the flags of the running skills, so those still open get
    // their time-up before it.
    for (uint8_t skill = 1; skill <= SkillId::Count; ++skill) {
        if (GetSkillOpen(skill)) SendSkillTimeup(skill);
    }
    Reset();
    g_GlobalUnits.m_currentToll = 0;
    g_GlobalUnits.m_ownSeat = kOwnSeat;
    KillAllTimer();
    // KillAllTimer takes the standing timers too. Without this line the daily records would no
    // longer be saved every minute once the player had left a first table.
    startStandingTimers();
    releaseAll();
    Fish_QX_Task::share()->ResetFish_QX_Task();
}

void Fishes_QX_ManageServer::Reset() {
    m_skillRunning = {};
    m_frozen = false;
    UserScoreStatus& own = *getMeScore();
    // A multiple above the regular maximum must not outlast the table, so the last one is put back
    // before WriteScore stores the record.
    if (own.wCannonMultiple > kMaxCannonMultiple) own.wCannonMultiple = own.wLastMultiple;
    WriteScore();
}

void Fishes_QX_ManageServer::OnTimerEvent(int id, int param) {
    // Each block of ids is half open: with six skills, FirstSkill + 0 ends skill 1, FirstSkill + 5
    // ends skill 6, and FirstSkill + 6 is no skill. An id that no branch claims goes to
    // Fish_QX_Task, so a new server timer needs its own branch here.
    const auto isOneOf = [id](int first, int count) { return id >= first && id < first + count; };
    if (isOneOf(ServerTimerId::FirstBotLuck, kSeatCount)) {
        drawBotLuck(static_cast<uint16_t>(id - ServerTimerId::FirstBotLuck));
    } else if (isOneOf(ServerTimerId::FirstSkill, SkillId::Count)) {
        SendSkillTimeup(static_cast<uint8_t>(id - ServerTimerId::FirstSkill + 1));
    } else if (id == ServerTimerId::TimedTask) {
        TimeTask_QX_Helper::share()->QX_updateTime();
    } else if (id == ServerTimerId::SaveDailyRecords) {
        EveryTask_QX_Helper::share()->WriteLockScene();
        EveryTask_QX_Helper::share()->WriteLowReceive();
    } else {
        Fish_QX_Task::share()->OnTimerTaskEvent(id, param);
    }
}

void Fishes_QX_ManageServer::SendStageState() {
    const FishToll_QX_Gate* stage = getTollGate();
    if (!stage) return;
    QX_sendData(GameReply::StageState, CMD_S_StageState{stage->level(), stage->lineupId(), stage->swatchId(),
                                                        stage->stageTick(), stage->lastFishId()});
}

void Fishes_QX_ManageServer::ActiveUserCallback(int code, const std::string&) {
    if (code == HostResult::kActiveUser)
        DailyLand_QX_Helper::share()->SetSendBigFishRoomTime(g_GlobalUnits.m_currentToll);
}

void Fishes_QX_ManageServer::addDateSink(LobbyData_QX_Sink* sink) {
    // Serials only grow and new sinks go to the end, so the list stays sorted by serial. The
    // binary search in deliverLobbyData depends on that; erasing keeps the order.
    m_lobbyReceivers.push_back({sink, m_nextReceiverSerial++});
}

void Fishes_QX_ManageServer::removeDateSink(LobbyData_QX_Sink* sink) {
    const auto receiver = std::ranges::find(m_lobbyReceivers, sink, &LobbyReceiver::sink);
    if (receiver != m_lobbyReceivers.end()) m_lobbyReceivers.erase(receiver);
}

void Fishes_QX_ManageServer::QX_sendLobbyData(LobbyReply sub, Payload data) {
    // While a claim's request runs, its lobby replies are stored instead of shown, in the order in
    // which they are sent.
    if (m_heldReplies) return m_heldReplies->holdLobby(sub, data);
    deliverLobbyData(sub, data);
}

// Handlers open and close dialogs: a sink made during the walk is not asked, and one that is gone is skipped.
void Fishes_QX_ManageServer::deliverLobbyData(LobbyReply sub, Payload data) {
    // A handler may add or remove sinks, which would invalidate iterators into the live list, so
    // the walk goes over a copy.
    const std::vector<LobbyReceiver> snapshot = m_lobbyReceivers;
    for (const LobbyReceiver& receiver : snapshot | std::views::reverse) {
        // Say the copy holds serials 3, 5 and 8, and the handler of 8 destroys sink 5 and makes a
        // new one at the same address, with serial 9. Serial 5 is no longer found and its pointer
        // is not touched; 9 is not in the copy; 3 is asked next.
        const bool registered =
            std::ranges::binary_search(m_lobbyReceivers, receiver.serial, {}, &LobbyReceiver::serial);
        if (registered && receiver.sink->QX_onLobbyDataEvent(sub, data)) return;
    }
}

}  // namespace FishSpace
