#include "QX_GameView/match/table/ArenaTable.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/match/dialogs/MatchExit_QX_Dialog.h"
#include "QX_GameView/match/dialogs/MatchResult_QX_Dialog.h"
#include "QX_GameView/match/hud/ArenaHud.h"
#include "QX_GameView/match/model/MatchState.h"
#include "QX_GameView/sprites/FishNet_QX_Sprite.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "lobby/plaza/Plaza_QX_Layer.h"
#include "lobby/scene/GameScene.h"
#include "server/protocol/LobbyRecords.h"

ArenaTable::ArenaTable(GameScene* scene, MatchState* match, int firstRoomStatistic, int cannonStyle)
    : Table_QX_Layer(scene), m_match(match), m_firstRoomStatistic(firstRoomStatistic), m_cannonStyle(cannonStyle) {}

void ArenaTable::onEnter() {
    constexpr Depths kDepths{
        .fish = 20, .nets = 30, .bullets = 50, .ripple = 60, .hud = 70, .cannons = 80, .coins = 90};

    Table_QX_Layer::onEnter();
    startLevel();
    m_match->setOwnSeat(g_GlobalUnits.m_ownSeat);
    PanStatistics_QX_Helper::share()->comeRoom(m_firstRoomStatistic + g_GlobalUnits.m_currentToll);
    addPlayLayers(kDepths);
    sitDown(kDepths);
    observe("ExitToll", &ArenaTable::onExitToll);
}

void ArenaTable::onExit() {
    leaveMatch();
    Table_QX_Layer::onExit();
}

// With the room still set, the next table of any kind would open as a match.
void ArenaTable::leaveMatch() {
    standUp();
    m_match->setRoom(0);
    m_match->init();
}

void ArenaTable::onExitToll() {
    leaveMatch();
    Plaza_QX_Layer::open();
}

// Once the result shows, the match is over: the back key leaves by it, instead of offering to quit the match.
void ArenaTable::keyBackClicked() {
    for (Node* child : gameScene()->children()) {
        if (auto* result = dynamic_cast<MatchResult_QX_Dialog*>(child)) return result->close();
    }
    if (!gameScene()->childByTag(kLeaveDialogTag)) openDialog<MatchExit_QX_Dialog>()->setTag(kLeaveDialogTag);
    playSound(SoundId::kLeaveTable);
}

bool ArenaTable::isPlaying() const {
    return m_match->isStart();
}

void ArenaTable::sendStart(LobbyRequest request, const MatchEnrollInfo* room) {
    if (room) QX_sendLobbyData(request, MatchStartRequest{m_match->getRoom(), room->fee});
}

void ArenaTable::onCatch(const CMD_S_CatchFish& caught) {
    const FishNet_QX_Sprite* net = findNet(caught.bulletId);
    if (!net) return;
    playDeaths(caught, net->multiple(), net->doubled());
    showStandings();
}

void ArenaTable::onShot(const CMD_S_Shot&) {
    showStandings();
}

// Bullets that land after the end no longer change the places, so the list stays as it was settled.
void ArenaTable::showStandings() {
    if (!isPlaying()) return;
    auto* arenaHud = static_cast<ArenaHud*>(m_hud);
    arenaHud->QX_updatePlayerInfo();
    arenaHud->updateRank();
}

void ArenaTable::onCannonChanged(const CMD_S_ChangeCannon& change) {
    m_guns->ChangeCannonAni(change.seat);
    QX_setCannon(change.seat, change.multiple);
    m_guns->addGun(change.seat, m_cannonStyle);
    m_guns->updateCannon();
}
