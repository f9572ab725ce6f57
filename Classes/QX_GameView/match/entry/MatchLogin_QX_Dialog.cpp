/*
 * Fills the cards from Match_QX_Helper and lays the enrolment sheet over them, which makes the
 * checks before a match loads.
 */
#include "QX_GameView/match/entry/MatchLogin_QX_Dialog.h"

#include "QX_GameView/match/entry/MatchEnroll_QX_Dialog.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"

void MatchLogin_QX_Dialog::onEnter() {
    ArenaChooser::onEnter();
    showRooms("Tidelorn_MatchLoginDialog.json", Match_QX_Helper::getEnrollInfo);
}

void MatchLogin_QX_Dialog::enterRoom(int room) {
    openDialogIn<MatchEnroll_QX_Dialog>(this, room);
}
