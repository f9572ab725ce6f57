/*
 * Shows each drill type with its price and the number owned, keeps the choice in m_type and asks
 * for a game with it. A tap on another card goes through select, which redraws everything from
 * m_type. Starting only sends a request: the dialog stays until the DrillStart reply, on which
 * Drill_QX_Layer begins the game.
 */
#include "QX_GameView/QX_DrillGame/DrillSelect_QX_Dialog.h"

#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"
#include "engine/Engine.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/inventory/SkillPropHelper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

// Counts on the drill props being numbered in a row from Prop_Drill0, in the order of the types.
int drillsOwned(int type) {
    return SkillPropHelper::share()->GetPropCount(static_cast<PropType>(Prop_Drill0 + type));
}

}  // namespace

void DrillSelect_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_DrillSelectDialog.json")) return;
    onTap("Btn_Start", [this] { start(); });
    // The parent is the board, so this takes the board away and the dialog with it.
    onTap("Btn_Close", [this] { parent()->removeFromParent(); });
    for (int type = 0; type < Drill_QX_Helper::kDrillTypes; ++type) {
        onTap(formatText("Btn_Select_%d", type), [this, type] { select(type); });
        setText(formatText("Price_%d", type), Drill_QX_Helper::getDrillPrice(type));
    }
    drawDrillNum();
    showSelection();
    QX_display(true);
}

bool DrillSelect_QX_Dialog::QX_onLobbyDataEvent(LobbyReply sub, Payload) {
    if (sub == LobbyReply::DrillStart) destroy();
    return false;
}

void DrillSelect_QX_Dialog::drawDrillNum() {
    for (int type = 0; type < Drill_QX_Helper::kDrillTypes; ++type) {
        show(formatText("Owned_%d", type), drillsOwned(type) > 0);
        setText(formatText("DrillCount_%d", type), drillsOwned(type));
    }
}

void DrillSelect_QX_Dialog::select(int type) {
    // The exchange stores the new type and returns the old one, so a tap on the card already
    // chosen does nothing.
    if (std::exchange(m_type, type) == type) return;
    playSound(SoundId::kDrillSelect);
    showSelection();
    root()
        ->addAt(Skeleton::create("chezishengji", "shengjiche"), widget("Drill")->position())
        ->runAction(act::sequence({act::delay(1), act::removeSelf()}));
}

// A card's button is its selection rim: it takes taps while it is hidden too.
void DrillSelect_QX_Dialog::showSelection() {
    for (int type = 0; type < Drill_QX_Helper::kDrillTypes; ++type) {
        widget(formatText("Btn_Select_%d", type))->setVisible(type == m_type);
    }
    setImage("Drill", formatText("DrillSelectDialog_Drill%d.png", m_type));
    setImage("seal", formatText("DrillSelectDialog_Drill%d_0.png", m_type));
    setText("num_hp", Drill_QX_Helper::getHp(m_type));
}

void DrillSelect_QX_Dialog::start() {
    const int64_t coins = FishSpace::Fishes_QX_ManageServer::getRealScore();
    // One owned drill is enough, whatever the coins. Without one, type 1 needs 20000: 19999 is
    // refused and 20000 goes through.
    if (drillsOwned(m_type) == 0 && coins < Drill_QX_Helper::getDrillPrice(m_type)) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kNotEnoughCoins));
        return;
    }
    QX_sendLobbyData(LobbyRequest::DrillStart, IndexRecord{m_type});
}
