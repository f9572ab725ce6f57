/*
 * Either close button merely ends the dialog; leaving first reports the takings with a prize of 0,
 * then posts "ExitToll".
 */
#include "QX_GameView/match/dialogs/MatchExit_QX_Dialog.h"

#include "QX_GameView/match/dialogs/MatchTakings.h"

void MatchExit_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_MatchExitDialog.json")) return;
    for (const char* stay : {"Btn_Close", "Btn_Close1"}) onTap(stay, [this] { destroy(); });
    onTap("Btn_Exit", [this] {
        reportMatchTakings(0);
        postNotification("ExitToll");
        destroy();
    });
    QX_display(true);
}
