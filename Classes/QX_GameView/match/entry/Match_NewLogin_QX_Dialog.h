// The way into the second arena mode. A room's fee is only the least balance with which to enter it.
// The rules open by themselves on the very first visit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "QX_GameView/match/entry/ArenaChooser.h"

class Match_NewLogin_QX_Dialog : public ArenaChooser {
public:
    static constexpr std::string_view kLayout = "Tidelorn_Match_NewLoginDialog.json";
    // What it draws beyond its layout as built: the rooms' fees and prizes in the arena's digits.
    static inline const std::vector<std::string> kPicturesBeyondLayout = {"Tidelorn_Match.plist"};

    void onEnter() override;

private:
    void enterRoom(int room) override;
    void outFinish() override;
};
