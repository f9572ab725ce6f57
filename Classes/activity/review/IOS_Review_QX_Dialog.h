// Asks the player to review the game in the application store, and pays 1000 coins for the review once for each
// version of the game. The table offers it every few minutes until it has been paid.
#pragma once

#include <string>

#include "foundation/dialog/DialogBase.h"

class IOS_Review_QX_Dialog : public DialogBase {
public:
    static constexpr int kRewardCoins = 1000;
    // Over whatever else the table shows.
    static constexpr int kZOrder = 3000;

    // Whether the reward has been paid for the version that is running.
    static bool isRewarded();

    void onEnter() override;
    void onExit() override;
    // A result that comes after this pays nothing.
    void destroy() override;

private:
    void ReviewCallback(int code, const std::string& text);
};
