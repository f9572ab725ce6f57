#include "activity/fishoverlord/Overlord_QX_Power.h"

void Overlord_QX_Power::onEnter() {
    RulesDialog::onEnter();
    onTap("Btn_Sure", [this] { destroy(); });
    setText("Label_5", m_refusal == BuyKillResult::TargetReached ? "任务达标无需补充" : "你的身上没有足够的奖券");
}
