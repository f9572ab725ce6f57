// The help page of the special fish: the lightning, the sets, the bombs and the others that come on timers of
// their own, each with the picture that the table puts on it.
#pragma once

#include "lobby/help/FishHelpPage.h"

class FishHelp_QX_Spcial : public FishHelpPage {
public:
    explicit FishHelp_QX_Spcial(SingleGame_QX_Layer* table = nullptr)
        : FishHelpPage("Tidelorn_FishHelpSpecial.json", table) {}

    void AddSpcialIcon();

protected:
    void fill() override { AddSpcialIcon(); }
};
