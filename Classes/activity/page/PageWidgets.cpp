/*
 * Formats numbers and sets the looks of widgets that activity pages share. The functions keep no
 * state: each writes what it is given to the named widgets, so a page can call them again at every
 * redraw.
 */
#include "activity/page/PageWidgets.h"

#include "activity/common/Tiers.h"
#include "engine/Engine.h"
#include "foundation/text/Format.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/prize/PrizeDisplay.h"

using namespace engine;

namespace page {
namespace {

constexpr int64_t kTenThousand = 10000;
constexpr Color kDimmed = ui::kSpentTint;
constexpr float kPulseSeconds = 0.3f;
constexpr float kBlinkSeconds = 0.5f;

}  // namespace

std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

std::string inTenThousands(int64_t amount) {
    if (amount < kTenThousand) return std::to_string(amount);
    // Tenths are cut off, not rounded, and a zero tenth is dropped: 19999 gives "1.9万", 1063000
    // gives "106.3万" and 150000 gives "15万".
    const int64_t tenths = amount % kTenThousand / (kTenThousand / 10);
    return std::to_string(amount / kTenThousand) + (tenths > 0 ? "." + std::to_string(tenths) : "") + "万";
}

void showPrize(Node* scope, std::string_view icon, std::string_view caption, SeaPrizeInfo prize) {
    ui::setImage(scope, icon, prizePicture(prize.type));
    ui::setText(scope, caption, prizeCaption(prize));
}

void showProgress(Node* scope, int64_t reached, int64_t goal) {
    // The float factor keeps integer division from cutting 1 of 3 down to 0. A goal of 0 shows a
    // full bar and avoids dividing by it.
    scope->get<LoadingBar>("Bar")->setPercent(goal > 0 ? 100.f * reached / goal : 100);
}

void showClaim(Button* button, int status, ClaimFaces faces) {
    // The face is seen only while the button is unavailable, so a claimable one may carry the
    // pending face unnoticed.
    button->setDisabledPicture(status == kTierClaimed ? faces.claimed : faces.pending);
    button->setAvailable(status == kTierClaimable);
}

void showClaim(Node* scope, std::string_view button, std::string_view stamp, int status, ClaimFaces faces) {
    // Button and stamp take turns: exactly one of them is shown for any status.
    ui::show(scope, button, status == kTierClaimable);
    ui::show(scope, stamp, status != kTierClaimable);
    ui::setImage(scope, stamp, status == kTierClaimed ? faces.claimed : faces.pending);
}

void setUsable(Widget* widget, bool usable) {
    widget->setTouchable(usable);
    widget->setColor(usable ? kWhite : kDimmed);
}

void setPulsing(Node* node, bool pulsing, Point peakScale) {
    // Ends all of the node's actions, so pulsing and blinking cannot run together on one node: the
    // later call stops the other. The scale is reset because a beat may be cut off half grown.
    node->stopAllActions();
    node->setScale(1);
    if (!pulsing) return;
    node->runAction(act::forever(
        act::sequence({act::scaleXYTo(kPulseSeconds, peakScale.x, peakScale.y), act::scaleTo(kPulseSeconds, 1)})));
}

void setBlinking(Node* node, bool blinking) {
    node->stopAllActions();
    // Restores full opacity in case the fade was stopped partway. One blink then takes 0.25
    // seconds down to 110 and 0.25 back.
    node->setOpacity(255);
    if (!blinking) return;
    node->runAction(
        act::forever(act::sequence({act::fadeTo(kBlinkSeconds / 2, 110), act::fadeTo(kBlinkSeconds / 2, 255)})));
}

}  // namespace page
