/*
 * Runs the player's bomb aiming on top of the shared arena table. A ClickBomb notification puts
 * marks on the rivals' cannons and starts a countdown. The server's BombAttack reply, a breakdown,
 * the end of the match or the countdown takes them down again. The bomb counts and the aiming
 * flags live in the shared match helper, while the marks are children of the scene and are found
 * by tag.
 */
#include "QX_GameView/match/table/Match_NewGame_QX_Layer.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/match/hud/Match_NewUIGame_QX_Layer.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "engine/skeleton/Skeleton.h"
#include "foundation/dialog/OpenDialog.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "lobby/scene/GameScene.h"
#include "store/quickpay/QuickPay_QX_Layer.h"

using namespace engine;

namespace {

constexpr int kShortageEntrance = 6;
constexpr int kFirstMarkTag = 100;  // On the scene, plus the chair.
constexpr int kMarkDepth = 90;
constexpr float kAimSeconds = 6;

Match_New_QX_Helper* match() {
    return Match_New_QX_Helper::share();
}

}  // namespace

Match_NewGame_QX_Layer::Match_NewGame_QX_Layer(GameScene* scene)
    : ArenaTable(scene, match(), Match_NewUIGame_QX_Layer::kFirstRoomStatistic,
                 Match_NewUIGame_QX_Layer::kCannonStyle) {}

void Match_NewGame_QX_Layer::onEnter() {
    ArenaTable::onEnter();
    observe("ClickBomb", &Match_NewGame_QX_Layer::onClickBomb);
    observe("BreakDown", &Match_NewGame_QX_Layer::UpdateBombTime);
    // The end of the match ends the aiming too, so that no mark asks for a throw around its result.
    observe("MatchStop", &Match_NewGame_QX_Layer::UpdateBombTime);
}

UIGame_QX_Layer* Match_NewGame_QX_Layer::createUILayer() {
    return Match_NewUIGame_QX_Layer::create(gameScene());
}

void Match_NewGame_QX_Layer::QX_SendMatchStart() {
    sendStart(LobbyRequest::NewMatchStart, Match_New_QX_Helper::getEnrollInfo_New(match()->getRoom()));
}

void Match_NewGame_QX_Layer::QX_SendMatchEnd() {
    QX_sendLobbyData(LobbyRequest::NewMatchEnd);
}

// A breakdown silences just the seat it hits; the others fire on until the match stops.
bool Match_NewGame_QX_Layer::mayFire(uint16_t chair) {
    return isPlaying() && !match()->getIsBreakdown(chair);
}

void Match_NewGame_QX_Layer::QX_onDataEvent(GameReply sub, Payload data) {
    switch (sub) {
        // These two replies are handled here alone and do not reach ArenaTable.
        case GameReply::TooFewCoins: return offerCoins();
        case GameReply::BombAttack: return withRecord(data, &Match_NewGame_QX_Layer::onBombThrown);
        default: return ArenaTable::QX_onDataEvent(sub, data);
    }
}

void Match_NewGame_QX_Layer::offerCoins() {
    // The tag set on the dialog below is what this check finds, so a run of refused shots opens
    // one offer and not a pile of them.
    if (match()->getRoom() == 0 || gameScene()->childByTag(kPayOfferTag)) return;
    PanStatistics_QX_Helper::share()->setSub1ID(kShortageEntrance);
    openDialog<QuickPay_QX_Layer>(QuickPay_QX_Layer::OpenStatus::Table)->setTag(kPayOfferTag);
}

void Match_NewGame_QX_Layer::onClickBomb() {
    addBombQuanEffect();
    scheduleOnce(&Match_NewGame_QX_Layer::UpdateBombTime, kAimSeconds);
}

// Spends the bomb only on the server's word, for any seat. A record from a seat with no bomb left,
// or with a target outside the table, changes nothing.
void Match_NewGame_QX_Layer::onBombThrown(const BombAttackRecord& bomb) {
    if (match()->getBombCount(bomb.attacker) < 1 || bomb.target >= kSeatCount) return;
    // A rival's bomb must not end the player's own aiming, so the countdown and the marks go only
    // for the own seat.
    if (isOwn(bomb.attacker)) {
        unschedule(&Match_NewGame_QX_Layer::UpdateBombTime);
        removeBombQuanEffect();
    }
    match()->subBomb(bomb.attacker);
    static_cast<Match_NewUIGame_QX_Layer*>(m_hud)->useBomb(bomb.attacker, bomb.target);
}

// Any bomb that lands frees the button again, so it can be pressed while the marks are still up.
void Match_NewGame_QX_Layer::addBombQuanEffect() {
    // A second press can come while marks are up; without this, two marks would share a tag and
    // one would stay behind.
    removeBombQuanEffect();
    for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
        if (isOwn(chair) || match()->getIsBreakdown(chair)) continue;
        auto* mark = Skeleton::create("xinjingpao", "Animation1");
        mark->setName("BombMark");
        mark->setBonePicture("Layer2", "Word_Match_NewUIGameLayer_Bomb.png");
        const float y = Gun_QX_Layer::isTopChair(chair) ? offTop(-60) : offBottom(30);
        // The tag leads back to the chair: chair 2 has its mark under 102.
        gameScene()->addAt(mark, {Gun_QX_Layer::GetBasePoint(chair).x, y}, kMarkDepth, kFirstMarkTag + chair);
    }
    match()->setIsTouchBomb(true);
}

void Match_NewGame_QX_Layer::removeBombQuanEffect() {
    for (int chair = 0; chair < kSeatCount; ++chair) gameScene()->removeChildByTag(kFirstMarkTag + chair);
    match()->setIsTouchBomb(false);
}

void Match_NewGame_QX_Layer::UpdateBombTime() {
    // A notification can come before the six seconds are over, and the countdown left running
    // would then cut short the next aiming.
    unschedule(&Match_NewGame_QX_Layer::UpdateBombTime);
    removeBombQuanEffect();
    match()->setIsBomb(false);
}
