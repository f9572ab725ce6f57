/*
 * Fills the leave dialog from the time bag and purse helpers, and runs its own one-second
 * countdown on the seconds given at construction. The buttons lead to the time pay of the table,
 * to leaving it, or just to closing the dialog.
 */
#include "QX_GameView/hud/dialogs/ExitGame_QX_Layer.h"

#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "model/reward/MorrowPurse_QX_Helper.h"
#include "model/reward/TimeBagHelper.h"

void ExitGame_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ExitGameLayer.json")) return;
    onTap("Btn_Exit", [this] { leave(); });
    onTap("Btn_Get", [this] {
        if (m_table) m_table->ShowTimePay();
        destroy();
    });
    onTap("Btn_Close", [this] { destroy(); });
    UpdateUIInfo();
    QX_display(true);
}

void ExitGame_QX_Layer::UpdateUIInfo() {
    TimeBagHelper* bags = TimeBagHelper::share();
    const TimeBagStatus status = bags->QX_GetRewardStatu();
    show("Image_AllGet", status == TimeBagStatus::AllTaken);
    setText("Label_Time", status == TimeBagStatus::NoServerTime ? "未联网" : "");
    if (status == TimeBagStatus::Available) {
        schedule(&ExitGame_QX_Layer::updateGetRewardTime, 1);
        // Called at once too, so that the label does not stay empty for the first second.
        updateGetRewardTime();
    }
    MorrowPurse_QX_Helper* purse = MorrowPurse_QX_Helper::share();
    setText("AtlasLabel_Score", bags->QX_GetCurrentBagScore());
    setText("AtlasLabel_Tomorrow", purse->QX_IsGetMorrowPurseScore() ? 0 : purse->QX_GetTodayPurseScore());
}

void ExitGame_QX_Layer::updateGetRewardTime() {
    // Starting from 2, the calls show the wait for 1, then for 0; the third stops the timer and
    // shows the picture.
    if (m_seconds > 0) return setText("Label_Time", hud::waitText(--m_seconds));
    unschedule(&ExitGame_QX_Layer::updateGetRewardTime);
    setText("Label_Time", "");
    show("Image_TimeUp");
}

void ExitGame_QX_Layer::leave() {
    // Without a table, leaving only closes the dialog.
    if (m_table) {
        m_table->SendMaryEnd();
        Sound_QX_Helper::share()->changeBackMusic();
        m_table->ExitToll();
    }
    destroy();
}
