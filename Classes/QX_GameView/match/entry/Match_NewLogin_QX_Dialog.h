// The way into the second arena mode. A room's fee is only the least balance with which to enter it.
// The rules open by themselves on the very first visit.
#pragma once

#include "QX_GameView/match/entry/ArenaChooser.h"

class Match_NewLogin_QX_Dialog : public ArenaChooser {
public:
    void onEnter() override;

private:
    void enterRoom(int room) override;
    void outFinish() override;
};
