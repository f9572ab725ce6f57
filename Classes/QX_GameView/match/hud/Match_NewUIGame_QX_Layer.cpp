/*
 * Runs the bomb arena on top of the shared interface, with shields, bombs and breakdowns kept in
 * Match_New_QX_Helper. A tap on Btn_Bomb arms a bomb, a touch on a rival's cannon sends the
 * request, and useBomb() flies the bomb, whose arrival calls onHit(). A hit flashes the shield or
 * shows the repair, and startCharge() then counts that repair down second by second.
 * updateShieldAndBombInfo() redraws all seats from the model, so it has to follow a change there
 * for the panels to show it.
 */
#include "QX_GameView/match/hud/Match_NewUIGame_QX_Layer.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/match/dialogs/MatchWait_QX_Dialog.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/Format.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/scene/GameScene.h"
#include "model/common/Draw.h"
#include "model/score/UserScore_QX_Helper.h"
#include "server/protocol/GameRecords.h"

using namespace engine;

namespace {

constexpr int kBombStatistic = 225;
constexpr int kPauseDialogTag = 9898;
// Plus the seat. The repair's tag marks its animation and its timer.
constexpr int kFirstBombTag = 5000;
constexpr int kFirstRepairTag = 5100;
// On the scene, over the cannons.
constexpr int kEffectDepth = 85;

constexpr float kFlightSeconds = 1.3f;
constexpr float kBlastSeconds = 0.7f;
constexpr Color kSpentButton = ui::kSpentTint;
constexpr Color kHitShield{255, 0, 0};

// A bomb flies from the attacker's bombStart to the target's bombTarget; the repair animation
// stands at the broken seat's repair point. The table below is indexed by seat.
struct SeatPoints {
    Point bombStart, bombTarget, repair;
};
constexpr std::array<SeatPoints, kSeatCount> kSeatPoints{{
    {{270, 180}, {279, 100}, {279, 57}},
    {{866, 180}, {857, 100}, {856, 57}},
    {{866, 460}, {857, 540}, {856, 583}},
    {{270, 460}, {279, 540}, {279, 583}},
}};

// A rival of each room brings from `least` up to `most` units of coins.
struct RivalCoins {
    int least, most, unit;
};
constexpr std::array<RivalCoins, MatchState::kRoomCount> iMatch_QX_PlayerRandScore{
    {{55, 100, 1'000}, {22, 50, 10'000}, {6, 10, 100'000}, {11, 30, 100'000}}};

Match_New_QX_Helper* match() {
    return Match_New_QX_Helper::share();
}

// The strips of these labels show the ":" as a slash, a per cent sign or the word for seconds.
std::string bombsText(int seat) {
    return formatText("%d:%d", match()->getBombCount(seat), Match_New_QX_Helper::kMaxBombs);
}

std::string withUnit(int number) {
    return formatText("%d:", number);
}

}  // namespace

Match_NewUIGame_QX_Layer::Match_NewUIGame_QX_Layer(GameScene* scene)
    : ArenaHud(scene, match(),
               {"Tidelorn_Match_NewUIGameLayer.json", "Match_NewUIGameLayer_Title_%d.png", kCannonStyle,
                Milestone::BombArena, Milestone::BombArena}) {}

void Match_NewUIGame_QX_Layer::onEnter() {
    ArenaHud::onEnter();
    observe("UpdateServerScore", &UIGame_QX_Layer::onUpdateServerScore);
    observe("UpdateMatch_New", &Match_NewUIGame_QX_Layer::updateShieldAndBombInfo);
    observe("MatchPause", &Match_NewUIGame_QX_Layer::QX_onMatchPause);
    observe("UpdateChargeTime", [this](const Notification& seat) { startCharge(seat.number<uint16_t>()); });
    ui::onTap(root(), "Btn_Bomb", [this] { armBomb(); });
    // The own seat gets here what comeIn() gives a rival. Its coins are not drawn at random but
    // are the player's own.
    drawScore(ownSeat());
    initShieldAndBomb(ownSeat());
    updateShieldAndBombInfo();
    // One statistic for each room: room 3 counts under 213.
    PanStatistics_QX_Helper::share()->QX_useFunction(kFirstRoomStatistic + match()->getRoom());
}

uint16_t Match_NewUIGame_QX_Layer::startingMultiple() const {
    // The room must be set before the table opens, as ArenaChooser::loadMatch() does, because
    // onEnter() asks for this multiple.
    return static_cast<uint16_t>(Match_New_QX_Helper::getEnrollInfo_New(match()->getRoom())->cannonMultiple);
}

// Seats

void Match_NewUIGame_QX_Layer::comeIn(uint16_t seat) {
    // The coins and the panel are ready before the base call, which reports the seat as ready and
    // may thereby start the match.
    setMatch_QX_PlayerScore(seat);
    drawScore(seat);
    initShieldAndBomb(seat);
    ArenaHud::comeIn(seat);
}

void Match_NewUIGame_QX_Layer::setMatch_QX_PlayerScore(uint16_t seat) {
    const RivalCoins& range = iMatch_QX_PlayerRandScore[match()->getRoom() - 1];
    // The second draw fills in the digits below the unit, so that balances do not look round. In
    // room 1, draws of 20 and 345 give 75 units of 1,000 plus 345, or 75,345 coins.
    const int64_t units = range.least + drawBelow(range.most - range.least);
    const int64_t coins = units * range.unit + drawBelow(range.unit);
    QX_setScore(seat, coins);
    // The rival's user record holds the same balance as the seat, and both have to be set
    // together.
    UserScore_QX_Helper::share()->getOtherUserScore(seat)->lScore = coins;
}

// The own bombs are on the button.
void Match_NewUIGame_QX_Layer::initShieldAndBomb(uint16_t seat) {
    scorePanel(seat)->setVisible(true);
    ui::show(scorePanel(seat), "Image_Bomb", !isOwn(seat));
}

void Match_NewUIGame_QX_Layer::updateShieldAndBombInfo() {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        Widget* panel = scorePanel(seat);
        // A broken seat shows the repair picture in place of its shield and shield count.
        const bool broken = match()->getIsBreakdown(seat);
        ui::setText(panel, "AtlasLabel_Count", bombsText(seat));
        ui::setText(panel, "num_2", withUnit(match()->getShieldCount(seat)));
        ui::setText(panel, "AtlasLabel_Time", withUnit(match()->getChargeTime(seat)));
        ui::show(panel, "Image_Shield", !broken);
        ui::show(panel, "num_2", !broken);
        ui::show(panel, "Image_Repair", broken);
    }

    auto* button = root()->get<Widget>("Btn_Bomb");
    const bool loaded = match()->getBombCount(ownSeat()) > 0;
    ui::setText(button, "AtlasLabel_Count", bombsText(ownSeat()));
    // Without bombs the button is greyed and takes no touch, so armBomb() cannot be reached from
    // it.
    button->setTouchable(loaded);
    button->setColor(loaded ? kWhite : kSpentButton);
    button->get("Hint")->setVisible(loaded);
}

// The course of the match

void Match_NewUIGame_QX_Layer::QX_onMatchStart() {
    // A match counts for the task when it starts, not when it is finished.
    Activity_QX_Match_New_QX_Helper::share()->updateTaskInfo(kMatchTaskPlay, 1);
    ArenaHud::QX_onMatchStart();
}

void Match_NewUIGame_QX_Layer::QX_onMatchPause() {
    // With less time on the clock than the countdown takes, there is no pause any more.
    if (!match()->getCanPause() || match()->getTime() < MatchWait_QX_Dialog::kCountdownSeconds) return;
    m_guns->stopauto();
    // Any earlier pause dialog is replaced, so two never lie on each other.
    gameScene()->removeChildByTag(kPauseDialogTag);
    openDialog<MatchWait_QX_Dialog>(MatchWait_QX_Dialog::Form::Pause)->setTag(kPauseDialogTag);
}

// Bombs

void Match_NewUIGame_QX_Layer::armBomb() {
    // One bomb is armed at a time, and none while the own cannon is broken down. The mark stays
    // set until onHit() clears it.
    if (match()->getIsBomb() || match()->getIsBreakdown(ownSeat())) return;
    match()->setIsBomb(true);
    postNotification("ClickBomb");
}

bool Match_NewUIGame_QX_Layer::touchBegan(const Touch& touch) {
    // Every path returns true, as in the base, whether or not a target was found.
    if (!match()->getIsTouchBomb() || match()->getIsBreakdown(ownSeat())) return true;
    for (uint16_t seat = 0; seat < kSeatCount; ++seat) {
        // Neither the own cannon nor one under repair can be a target.
        if (isOwn(seat) || match()->getIsBreakdown(seat) || !CheckTouchGun(seat, touch.location)) continue;
        // This only sends the request; the flight and the loss of shield come with useBomb() and
        // onHit().
        QX_sendLobbyData(LobbyRequest::BombAttack, BombAttackRecord{ownSeat(), seat});
    }
    return true;
}

void Match_NewUIGame_QX_Layer::useBomb(uint16_t attacker, uint16_t target) {
    // The task and the statistic count the player's own bombs, not those of the rivals.
    if (isOwn(attacker)) {
        Activity_QX_Match_New_QX_Helper::share()->updateTaskInfo(kMatchTaskBomb, 1);
        PanStatistics_QX_Helper::share()->QX_useFunction(kBombStatistic);
    }
    const Point from = kSeatPoints[attacker].bombStart;
    const Point to = kSeatPoints[target].bombTarget;
    auto* bomb = Skeleton::create("buyudaojubaozha", "daoju");
    bomb->setName("FlyingBomb");
    bomb->setScale(1.5f);
    // With x before y, the angle is measured from the y axis towards positive x. From seat 0 to
    // seat 2 the differences are 587 and 360, which makes about 58 degrees.
    bomb->setRotation(toDegrees(std::atan2(to.x - from.x, to.y - from.y)));
    // Runs from the bomb's own action, so the bomb still exists when its pointer is used. The
    // shield is lost on arrival, 1.3 seconds after the throw.
    const auto burst = [this, bomb, target] {
        bomb->play("baozha");
        onHit(target);
    };
    gameScene()->addAt(bomb, from, kEffectDepth, kFirstBombTag + attacker);
    // The delay after the burst leaves the explosion time to play before the bomb is removed.
    bomb->runAction(act::sequence({act::moveTo(kFlightSeconds, to, ease::expIn), act::call(burst),
                                   act::delay(kBlastSeconds), act::removeSelf()}));
    playSound(SoundId::kBombThrown);
}

void Match_NewUIGame_QX_Layer::onHit(uint16_t target) {
    // Must come before getIsBreakdown() is read below, since this hit may be the one that breaks
    // the seat down.
    match()->subShield(target);
    match()->setIsBomb(false);
    playSound(SoundId::kBombHit);

    const bool broken = match()->getIsBreakdown(target);
    if (broken) {
        showRepair(target);
    } else {
        flashShield(target);
    }
    if (isOwn(target)) flashScreen(broken);
}

void Match_NewUIGame_QX_Layer::flashShield(uint16_t seat) {
    Node* shield = scorePanel(seat)->get("Image_Shield");
    // One dip lasts half of kBlastSeconds, 0.35 seconds, so two of them end together with the tint
    // back to white.
    const auto dip = act::sequence({act::fadeOut(kBlastSeconds / 4), act::fadeIn(kBlastSeconds / 4)});
    // A second hit during the flash starts it again from red.
    shield->stopAllActions();
    shield->setColor(kHitShield);
    shield->runAction(act::spawn({act::tintTo(kBlastSeconds, kWhite), act::repeat(dip, 2)}));
}

// After a breakdown it pulses once for each second of the repair.
void Match_NewUIGame_QX_Layer::flashScreen(bool brokenDown) {
    // After a breakdown, fading in and out takes 0.5 seconds each and so one second a pulse. A
    // plain hit gives two pulses of 0.6 seconds.
    const float seconds = brokenDown ? 0.5f : 0.3f;
    Node* flash = root()->get("Img_Shader");
    flash->stopAllActions();
    flash->runAction(act::repeat(act::sequence({act::fadeIn(seconds), act::fadeOut(seconds)}),
                                 brokenDown ? Match_New_QX_Helper::kRepairSeconds : 2));
}

// Repairs

void Match_NewUIGame_QX_Layer::showRepair(uint16_t seat) {
    // A seat hit again during its repair keeps the animation that is already playing.
    if (gameScene()->childByTag(kFirstRepairTag + seat)) return;
    auto* repair = Skeleton::create("buyudaojubaozha", "xiufu");
    repair->setName("Repair");
    repair->setScaleXY(0.7f, 0.9f);
    // The seats at the top face down, so their animation is turned round.
    repair->setRotation(Gun_QX_Layer::isTopChair(seat) ? 180 : 0);
    gameScene()->addAt(repair, kSeatPoints[seat].repair, kEffectDepth, kFirstRepairTag + seat);
}

// A hit during a repair starts it afresh.
void Match_NewUIGame_QX_Layer::startCharge(uint16_t seat) {
    // The old timer has to stop first, or two of them would count the same repair down twice a
    // second.
    stopAction(kFirstRepairTag + seat);
    runAction(act::forever(act::sequence({act::delay(1), act::call([this, seat] { updateChargeTime(seat); })})),
              kFirstRepairTag + seat);
}

void Match_NewUIGame_QX_Layer::updateChargeTime(uint16_t seat) {
    // True ends the repair. The timer is an action of this layer and the animation a child of the
    // scene, so each is removed in its own place although they share a tag.
    if (match()->updateChargeTime(seat)) {
        stopAction(kFirstRepairTag + seat);
        gameScene()->removeChildByTag(kFirstRepairTag + seat);
    }
    // Runs after every step, so the panel shows the new time and, at the end, the shield again.
    updateShieldAndBombInfo();
}
