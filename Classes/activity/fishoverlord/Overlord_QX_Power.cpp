#include "activity/fishoverlord/Overlord_QX_Power.h"

#include "foundation/dialog/Pop_QX_Dialog.h"

void Overlord_QX_Power::onEnter() {
    // The toast of the last kill bought would cover the reason.
    Pop_QX_Dialog::RemoveSimpleMsg();
    RulesDialog::onEnter();
    onTap("Btn_Sure", [this] { destroy(); });
    setText("Label_5", m_refusal == BuyKillResult::TargetReached ? "任务达标无需补充" : "你的身上没有足够的奖券");
}
