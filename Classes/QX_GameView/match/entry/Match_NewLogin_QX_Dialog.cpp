/*
 * Adds each room's cannon multiple to the cards and loads the match straight from a card, with no
 * sheet between, once checkFee() has passed.
 */
#include "QX_GameView/match/entry/Match_NewLogin_QX_Dialog.h"

#include "QX_GameView/match/entry/Match_New_QX_HelperDialog.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"

void Match_NewLogin_QX_Dialog::onEnter() {
    ArenaChooser::onEnter();
    if (!showRooms(kLayout, Match_New_QX_Helper::getEnrollInfo_New)) return;
    for (int room = 1; room <= MatchState::kRoomCount; ++room) {
        ui::setText(card(room), "AtlasLabel_11_1", Match_New_QX_Helper::getEnrollInfo_New(room)->cannonMultiple);
    }
    const auto showHelp = [this] { openDialogIn<Match_New_QX_HelperDialog>(this); };
    onTap("Btn_Help", showHelp);
    if (Match_New_QX_Helper::share()->getIsFirstEnter()) showHelp();
}

void Match_NewLogin_QX_Dialog::enterRoom(int room) {
    if (checkFee(*Match_New_QX_Helper::getEnrollInfo_New(room))) loadMatch(Match_New_QX_Helper::share(), room);
}

void Match_NewLogin_QX_Dialog::outFinish() {
    // Posted first, while this dialog is still in place; the base call then removes it.
    postNotification("showHomePage");
    ArenaChooser::outFinish();
}
