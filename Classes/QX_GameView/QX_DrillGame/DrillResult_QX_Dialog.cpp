/*
 * Lays out the finds in a centred row, has them booked, and flies the coins won when they are
 * claimed. Drawing and booking both happen on entering; the button only brings coins already
 * booked into view. When the flight ends, the dialog goes away and a notification makes
 * Drill_QX_Layer build a new board.
 */
#include "QX_GameView/QX_DrillGame/DrillResult_QX_Dialog.h"

#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"
#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;
using FishSpace::Fishes_QX_ManageServer;

namespace {

constexpr float kRewardPitch = 135;
constexpr float kClosingSeconds = 0.3f;

Action* popInAndPulse(float delay, Node* cell) {
    cell->setOpacity(0);
    cell->setScale(0.1f);
    const auto burst = [cell] {
        // Put beside the cell, not inside it, so that the cell's starting scale of 0.1 does not
        // shrink the burst.
        cell->parent()->addAt(Skeleton::create("baobao", "baobaoquan"), cell->position())->removeWhenComplete();
    };
    // The endless pulse has to come last, since a sequence never gets past it.
    return act::sequence({act::delay(delay), act::call(burst),
                          act::spawn({act::fadeIn(0.5f), act::scaleTo(0.5f, 1, ease::backOut)}),
                          act::forever(act::sequence({act::scaleTo(0.4f, 1.05f), act::scaleTo(0.4f, 0.95f)}))});
}

}  // namespace

void DrillResult_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_DrillResultDialog.json")) return;
    onTap("Btn_Get", [this] { claim(); });
    QX_display(true);
    showReward();
    playSound(SoundId::kPrize);
    // Booked at once, so that leaving the board or the game before the claim loses nothing that was found.
    const int64_t before = Fishes_QX_ManageServer::getRealScore();
    QX_sendLobbyData(LobbyRequest::DrillSettle);
    // Right only if the request has changed the score by the time it returns.
    m_wonCoins = Fishes_QX_ManageServer::getRealScore() - before;
}

void DrillResult_QX_Dialog::showReward() {
    const auto& rewards = Drill_QX_Helper::share()->getAllReward();
    // Three rewards stand at -135, 0 and 135; four at -202.5, -67.5, 67.5 and 202.5.
    const float middle = static_cast<float>(rewards.size() - 1) / 2;
    for (int i = 0; i < std::ssize(rewards); ++i) {
        const auto place = static_cast<float>(i);
        Widget* cell = root()->addAt(root()->instantiate("Reward"), {kRewardPitch * (place - middle), 0});
        cell->setName(formatText("Reward%d", i));
        ui::setImage(cell, "Icon", formatText("DrillUILayer_Reward%d.png", rewards[i].type - 1));
        // However many doublings are found, the coins are doubled once.
        ui::setText(cell, "Count", rewards[i].type == kDrillRewardDoubleCoins ? 1 : rewards[i].value);
        cell->runAction(popInAndPulse(0.2f * place + 0.1f, cell));
    }
}

void DrillResult_QX_Dialog::claim() {
    // Otherwise a second tap would start a second flight.
    widget("Btn_Get")->setAvailable(false);
    GameScoreProxy::share()->updateScore(emType::Coins, Fishes_QX_ManageServer::getRealScore());
    GameScoreProxy::share()->QX_flyScore(emType::Coins, m_wonCoins, false, this, [this] { QX_ScoreFlyOver(); });
}

void DrillResult_QX_Dialog::QX_ScoreFlyOver() {
    destroy();
    // The timer runs on the parent because this dialog is on its way out; parent() must still
    // answer after destroy().
    parent()->after(kClosingSeconds, [] { postNotification("ResetInterface"); });
}
