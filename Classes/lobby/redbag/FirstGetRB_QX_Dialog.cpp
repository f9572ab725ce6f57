/*
 * Shows one fixed layout, which stays until a tap on Button_12.
 */
#include "lobby/redbag/FirstGetRB_QX_Dialog.h"

void FirstGetRB_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_FirstGetRBLayer1.json")) return;
    onTap("Button_12", [this] { destroy(); });
    QX_display(true);
}
