// The help page of the four skills at the bottom of the table, with how long each lasts.
#pragma once

#include "lobby/help/FishHelpPage.h"

class FishHelp_QX_Skill : public FishHelpPage {
public:
    explicit FishHelp_QX_Skill(SingleGame_QX_Layer* table = nullptr)
        : FishHelpPage("Tidelorn_FishHelpSkill.json", table) {}

protected:
    void fill() override;
};
