/*
 * Fills the cards of an arena's rooms and holds the two steps on the way into a match: checkFee()
 * compares the balance with the fee, and loadMatch() prepares the model and opens the loading
 * layer. showRooms() sends a tap on a card to the subclass's enterRoom(), which decides what comes
 * between. The back key plays the cards out and ends in outFinish().
 */
#include "QX_GameView/match/entry/ArenaChooser.h"

#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/match/model/MatchState.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/Format.h"
#include "foundation/text/StringId.h"

using namespace engine;

void ArenaChooser::loadMatch(MatchState* match, int room) {
    match->setRoom(room);
    match->init();
    GameLoad_QX_Layer::open(room);
}

bool ArenaChooser::checkFee(const MatchEnrollInfo& room) {
    // A balance equal to the fee is enough, and nothing is deducted here.
    if (BaseView_QX_Layer::QX_getScore() >= room.fee) return true;
    Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kMatchFeeTooHigh));
    return false;
}

bool ArenaChooser::showRooms(std::string_view layout, const MatchEnrollInfo* (*enrollInfo)(int)) {
    if (!QX_setJsonFile(layout)) return false;
    for (int room = 1; room <= MatchState::kRoomCount; ++room) {
        // The room is captured by value, so each card keeps its own number after the loop has
        // moved on.
        const auto enter = [this, room] { enterRoom(room); };
        ui::onTap(card(room), enter);
        ui::onTap(card(room), "Btn_Start", enter);
        ui::setText(card(room), "AtlasLabel_11", enrollInfo(room)->fee);
        ui::setText(card(room), "AtlasLabel_11_0", enrollInfo(room)->coins[0]);
    }
    setText("Coins", BaseView_QX_Layer::QX_getScore());
    onTap("Btn_Close", [this] { keyBackClicked(); });
    root()->playAnimation("in");
    addShadow();
    setKeypadEnabled(true);
    return true;
}

Widget* ArenaChooser::card(int room) const {
    return widget(formatText("Btn_Room%d", room));
}

// The back key closes a sheet that lies on the cards first.
void ArenaChooser::keyBackClicked() {
    if (const auto sheets = childrenOfType<DialogBase>(); !sheets.empty()) return sheets.back()->destroy();
    if (!beginClosing()) return;
    root()->stopAnimation("in");
    root()->playAnimation("out", [this] { outFinish(); });
}
