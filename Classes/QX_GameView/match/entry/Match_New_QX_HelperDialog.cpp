/*
 * Keeps the two arrow buttons in step with the page that shows, whether a button turned it or the
 * page view itself reported the turn.
 */
#include "QX_GameView/match/entry/Match_New_QX_HelperDialog.h"

#include "engine/widgets/ScrollView.h"

using namespace engine;

void Match_New_QX_HelperDialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_Match_NewHelperDialog.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Left", [this] { turnTo(0); });
    onTap("Btn_Right", [this] { turnTo(1); });
    widget<PageView>("PageView_5")->setTurnListener([this](int page) { updateBtnInfo(page); });
    updateBtnInfo(0);
    QX_display(true);
}

void Match_New_QX_HelperDialog::turnTo(int page) {
    widget<PageView>("PageView_5")->scrollToPage(page);
    updateBtnInfo(page);
}

void Match_New_QX_HelperDialog::updateBtnInfo(int page) {
    // Page 0 offers only the way right, page 1 only the way left.
    show("Btn_Left", page != 0);
    show("Btn_Right", page == 0);
}
