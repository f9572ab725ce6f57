// The pieces that activity pages repeat: a prize with its caption, a progress bar, and the claim button of a goal.
// `scope` is the page's layout or one of its cells.
#pragma once

#include <string>

#include "engine/widgets/Button.h"
#include "lobby/prize/PrizeType.h"

namespace page {

// "Btn_" and 3 give "Btn_3".
std::string numbered(std::string_view prefix, int number);

// "200", "15万" or "106.3万".
std::string inTenThousands(int64_t amount);

void showPrize(engine::Node* scope, std::string_view icon, std::string_view caption, SeaPrizeInfo prize);

// Fills the scope's "Bar".
void showProgress(engine::Node* scope, int64_t reached, int64_t goal);

// What stands in a claim button's place while there is nothing to claim.
struct ClaimFaces {
    std::string_view pending = "Btn_HolidayActiveLayer_GetPrize1.png";
    std::string_view claimed = "Btn_HolidayActiveLayer_GetPrize2.png";
};

// By a TierStatus: either the button itself wears the faces, or it gives way to a stamp that does.
void showClaim(engine::Button* button, int status, ClaimFaces faces = {});
void showClaim(engine::Node* scope, std::string_view button, std::string_view stamp, int status, ClaimFaces faces = {});

// Touchable, or untouchable and dimmed.
void setUsable(engine::Widget* widget, bool usable);

// Makes a node beat for as long as it wants the player's eye.
void setPulsing(engine::Node* node, bool pulsing, engine::Point peakScale = {1.1f, 1.1f});
void setBlinking(engine::Node* node, bool blinking);

}  // namespace page
