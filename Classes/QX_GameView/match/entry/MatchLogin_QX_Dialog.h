// The rooms of the first arena mode, each of which opens its enrolment sheet. No screen of the game leads here.
#pragma once

#include "QX_GameView/match/entry/ArenaChooser.h"

class MatchLogin_QX_Dialog : public ArenaChooser {
public:
    void onEnter() override;

private:
    void enterRoom(int room) override;
};
