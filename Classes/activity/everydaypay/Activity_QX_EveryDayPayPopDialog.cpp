/*
 * Lists the contents of the big prize, in this dialog and, through the static showLines, on the
 * page itself. The claim is left to the page's callback.
 */
#include "activity/everydaypay/Activity_QX_EveryDayPayPopDialog.h"

#include "activity/everydaypay/Activity_QX_EveryDayPay_QX_Helper.h"
#include "activity/page/PageWidgets.h"

void Activity_QX_EveryDayPayPopDialog::showLines(Node* scope) {
    for (int line = 0; const SeaPrizeInfo prize : Activity_QX_EveryDayPay_QX_Helper::kBigPrize) {
        page::showPrize(scope->get(page::numbered("Big_", line++)), "Icon", "Count", prize);
    }
}

void Activity_QX_EveryDayPayPopDialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ActivityEveryDayPayPopDialog.json")) return;
    showLines(root());
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_GetPrize", [this] {
        destroy();
        m_take();
    });
    // A prize not yet earned, or already claimed, can be looked at but not taken.
    page::setUsable(widget("Btn_GetPrize"), m_canTake);
    QX_display(true);
}
