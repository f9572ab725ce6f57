/*
 * Shows the finished level's picture, number and reward from its task record, and on a tap flies
 * the coins with a callback that posts "ExitGameConfirm".
 */
#include "QX_GameView/levelmap/Toll_QX_LayerFinish.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/task/ThroughTask_QX_Helper.h"

void Toll_QX_LayerFinish::onEnter() {
    DialogBase::onEnter();
    // Ladder levels count from 1 here, so the first shows Toll_1.png; a level before the ladder
    // gives 0 or less and removes the dialog.
    const int ordinal = m_level - ThroughTask_QX_Helper::kFirstLadderLevel + 1;
    const ThroughTaskInfo* task = ThroughTask_QX_Helper::share()->getThroughTaskInfo(m_level);
    if (!task || ordinal < 1) return removeFromParent();
    if (!QX_setJsonFile("Tidelorn_TollLayerFinish.json")) return;

    setImage("Island", formatText("Toll_%d.png", ordinal));
    setText("Number", FileString::format(StringId::kLevelNumber, ordinal));
    setText("Count", formatText("x%d", task->Reward));
    onTap("Btn_TollPrize", [this, reward = task->Reward] { claim(reward); });
    QX_display(true);
}

void Toll_QX_LayerFinish::claim(int reward) {
    // Set before the flight starts, so that a second tap cannot claim again.
    widget("Btn_TollPrize")->setAvailable(false);
    GameScoreProxy::share()->QX_flyScore(emType::Coins, reward, true, this,
                                         [] { postNotification("ExitGameConfirm"); });
}
