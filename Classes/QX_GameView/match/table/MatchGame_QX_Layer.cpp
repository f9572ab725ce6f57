/*
 * Runs the table of the bullet-limited mode: it decides who may fire, holds a seat's fire while
 * its cannon is switched, and ends the match once the bullets are used up. The model's notice of
 * empty supplies starts a check every second, which stops the match when the last bullet has left
 * the table.
 */
#include "QX_GameView/match/table/MatchGame_QX_Layer.h"

#include "QX_GameView/match/hud/MatchUIGame_QX_Layer.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "QX_GameView/sprites/Bullet_QX_Layer.h"
#include "QX_GameView/sprites/FishNet_QX_Sprite.h"
#include "foundation/dialog/Pop_QX_Dialog.h"

namespace {

constexpr int kFirstRoomStatistic = 200;
constexpr float kCoinStackRise = 9;
constexpr float kSwitchSeconds = 2;

// The multiples to which the server switches a seat by itself.
struct CannonSwitch {
    uint16_t multiple;
    const char* notice;
};
// The bullet counts stand only in the texts; the code reacts to the multiple alone. If the
// switching points change, these notices must change with them.
constexpr std::array<CannonSwitch, 2> kCannonSwitches{
    {{20, "剩余400发子弹，自动切换到20倍炮"}, {30, "剩余200发子弹，自动切换到30倍炮"}}};

Match_QX_Helper* match() {
    return Match_QX_Helper::share();
}

}  // namespace

MatchGame_QX_Layer::MatchGame_QX_Layer(GameScene* scene)
    : ArenaTable(scene, match(), kFirstRoomStatistic, MatchUIGame_QX_Layer::kCannonStyle) {}

void MatchGame_QX_Layer::onEnter() {
    ArenaTable::onEnter();
    // The last bullets are still in flight when the supplies reach zero and may yet score, so the
    // match is not stopped here.
    observe("MatchBulletEmpty", [this] { schedule(&MatchGame_QX_Layer::checkBulletEmpty, 1); });
}

UIGame_QX_Layer* MatchGame_QX_Layer::createUILayer() {
    return MatchUIGame_QX_Layer::create(gameScene());
}

void MatchGame_QX_Layer::QX_SendMatchStart() {
    // Without a room the lookup gives null, and sendStart then sends nothing.
    sendStart(LobbyRequest::MatchStart, Match_QX_Helper::getEnrollInfo(match()->getRoom()));
}

void MatchGame_QX_Layer::QX_SendMatchEnd() {
    QX_sendLobbyData(LobbyRequest::MatchEnd);
}

bool MatchGame_QX_Layer::mayFire(uint16_t chair) {
    // Tested before the supply, so a seat held back by a switch or a stopped match does not bring
    // up the waiting message. The chair indexes the array unchecked and must be a valid seat.
    if (!isPlaying() || m_fireBlocked[chair]) return false;
    if (match()->getBulletCount(chair) > 0) return true;
    if (isOwn(chair)) static_cast<MatchUIGame_QX_Layer*>(m_hud)->showWaitOtherPlayer();
    return false;
}

void MatchGame_QX_Layer::onCatch(const CMD_S_CatchFish& caught) {
    ArenaTable::onCatch(caught);
    // The net may be gone, so it is looked up here as well; without it there is no multiple to
    // stack coins by.
    if (const FishNet_QX_Sprite* net = findNet(caught.bulletId)) stackCoins(caught, net->multiple(), kCoinStackRise);
}

// A seat may also sit down with one of these multiples, which is no switch.
void MatchGame_QX_Layer::onCannonChanged(const CMD_S_ChangeCannon& change) {
    ArenaTable::onCannonChanged(change);
    const auto step = std::ranges::find(kCannonSwitches, uint16_t{change.multiple}, &CannonSwitch::multiple);
    if (step == kCannonSwitches.end() || !isPlaying()) return;
    // The timer below runs after this call has returned, so it captures a copy of the seat and not
    // the message.
    const uint16_t chair = change.seat;
    if (isOwn(chair)) Pop_QX_Dialog::QX_createSimpleMsg(step->notice);
    // The seat holds its fire for two seconds, and mayFire refuses its shots meanwhile.
    m_fireBlocked[chair] = true;
    after(kSwitchSeconds, [this, chair] { m_fireBlocked[chair] = false; });
}

// The clock may have run out meanwhile, and a match is settled only once.
void MatchGame_QX_Layer::checkBulletEmpty() {
    if (!m_bullets->activeObjects().empty()) return;
    // The check has done its work once the table is clear, even if the match was already over.
    unschedule(&MatchGame_QX_Layer::checkBulletEmpty);
    if (isPlaying()) match()->matchStop();
}
