/*
 * Adds bullets and feat points to the shared arena interface. Each override runs the base version
 * first and then fills its own labels, so panels, rows and colours are in place when it touches
 * them. showWaitOtherPlayer() and onMatchStop() share one dialog on the scene, found by
 * kWaitDialogTag.
 */
#include "QX_GameView/match/hud/MatchUIGame_QX_Layer.h"

#include "QX_GameView/match/dialogs/MatchWait_QX_Dialog.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "engine/Engine.h"
#include "lobby/scene/GameScene.h"
#include "model/rank/Feat_QX_Helper.h"

using namespace engine;

namespace {

constexpr int kWaitDialogTag = 100;
constexpr float kSlideDistance = 180;

Match_QX_Helper* match() {
    return Match_QX_Helper::share();
}

bool isOnTheLeft(int seat) {
    return seat == 0 || seat == 3;
}

}  // namespace

MatchUIGame_QX_Layer::MatchUIGame_QX_Layer(GameScene* scene)
    : ArenaHud(scene, match(),
               {"Tidelorn_MatchUIGameLayer.json", "MatchUIGameLayer_Title_%d.png", kCannonStyle,
                Milestone::ArenaSatDown, Milestone::ArenaStayed}) {}

void MatchUIGame_QX_Layer::onEnter() {
    ArenaHud::onEnter();
    ui::onTap(root(), "Btn_ShowHelp", [this] { showHelp(); });
    ui::onTap(root(), "Btn_Hide", [this] { hideHelp(); });
    // The own bullets have a counter of their own, so the own panel shows the feat points in their place.
    Widget* own = scorePanel(ownSeat());
    ui::setImage(own, "Icon_2", "icon_medal.png");
    // Takes over the colour that ArenaHud::onEnter() gave the own score, so it has to run after
    // it.
    own->get("num_2")->setColor(own->get("num_1")->color());
}

void MatchUIGame_QX_Layer::initPlayerInfo() {
    ArenaHud::initPlayerInfo();
    // Negative for the left seats, 0 and 3, so every panel comes in from its own side of the
    // screen.
    const auto fromOutside = [](int seat) { return isOnTheLeft(seat) ? -kSlideDistance : kSlideDistance; };
    for (int seat = 0; seat < kSeatCount; ++seat) slideIn(scorePanel(seat), fromOutside(seat));
    auto* bullets = root()->get<Widget>("BulletCountBG");
    // slideIn() has just shifted the own panel outwards, so taking the shift off again gives its
    // resting x. In seat 0 with a resting x of 100, the panel now stands at -80, and -80 - (-180)
    // puts the counter at 100. Both then slide in together, which is why this follows the loop.
    bullets->setPositionX(scorePanel(ownSeat())->position().x - fromOutside(ownSeat()));
    slideIn(bullets, fromOutside(ownSeat()));
}

void MatchUIGame_QX_Layer::QX_updatePlayerInfo() {
    ArenaHud::QX_updatePlayerInfo();
    for (uint16_t seat = 0; seat < kSeatCount; ++seat) {
        ui::setText(scorePanel(seat), "num_2",
                    isOwn(seat) ? Feat_QX_Helper::share()->getFeatCount() : match()->getBulletCount(seat));
    }
    ui::setText(root()->get("BulletCountBG"), "num", match()->getBulletCount(ownSeat()));
}

void MatchUIGame_QX_Layer::updateRank() {
    ArenaHud::updateRank();
    const MatchRanking ranking = match()->getRank();
    for (size_t place = 0; place < ranking.size(); ++place) {
        // Uses the same ranking order as the base, so the mark lands in the row of the seat that
        // has run out of bullets.
        ui::show(rankRow(place), "empty", match()->getBulletCount(ranking[place].seat) == 0);
    }
}

void MatchUIGame_QX_Layer::showWaitOtherPlayer() {
    // Repeated calls leave the first dialog standing.
    if (!match()->isStart() || gameScene()->childByTag(kWaitDialogTag)) return;
    openDialog<MatchWait_QX_Dialog>(MatchWait_QX_Dialog::Form::OutOfBullets)->setTag(kWaitDialogTag);
}

void MatchUIGame_QX_Layer::onMatchStop() {
    // The waiting has to go before the base starts the settlement, which ends in the result
    // dialog.
    gameScene()->removeChildByTag(kWaitDialogTag);
    ArenaHud::onMatchStop();
}

void MatchUIGame_QX_Layer::showHelp() {
    ui::show(root(), "Btn_ShowHelp", false);
    ui::show(root(), "help");
    root()->playAnimation("helpIn");
}

void MatchUIGame_QX_Layer::hideHelp() {
    root()->get<Widget>("help")->setEnabled(false);
    root()->stopAnimation("helpIn");
    // Btn_ShowHelp returns only when helpOut is over, so the panel cannot be called in again while
    // it is leaving.
    root()->playAnimation("helpOut", [this] {
        ui::show(root(), "help", false);
        ui::show(root(), "Btn_ShowHelp");
    });
}
