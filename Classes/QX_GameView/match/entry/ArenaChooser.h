// The four rooms of an arena mode, each on a card with its fee and first prize. It covers the whole screen.
#pragma once

#include "foundation/dialog/DialogBase.h"

class MatchState;
struct MatchEnrollInfo;

class ArenaChooser : public DialogBase {
public:
    // Prepares a match in the room and loads its table.
    static void loadMatch(MatchState* match, int room);
    // A player who has less than the room's fee is told so.
    static bool checkFee(const MatchEnrollInfo& room);

    void keyBackClicked() override;

protected:
    // False when the layout is missing, as QX_setJsonFile().
    bool showRooms(std::string_view layout, const MatchEnrollInfo* (*enrollInfo)(int room));
    engine::Widget* card(int room) const;

    virtual void enterRoom(int room) = 0;
    // The cards have left.
    virtual void outFinish() { removeFromParent(); }
};
