// Base of the pages that the activity hub shows: the layout with its banner, the period or the countdown on it, and
// what every claim ends with.
#pragma once

#include <optional>
#include <vector>

#include "activity/common/Countdown.h"
#include "activity/hub/ActivityIndex.h"
#include "foundation/dialog/Studio_QX_Layer.h"
#include "lobby/prize/PrizeType.h"

class GetSeaPrize_QX_Layer;

class ActivityPage : public Vaskel::Studio_QX_Layer {
public:
    // Tells the red dots of the hub and of the lobby that something was claimed or bought.
    static void updateHints();

protected:
    explicit ActivityPage(ActivityIndex activity) : m_activity(activity) {}

    // Enters and loads the layout, whose "Label_Date", if it has one, shows the period. On false the caller stops.
    [[nodiscard]] bool enterWithLayout(std::string_view file);

    // Binds the buttons PREFIXfirst to PREFIXlast; the handler gets the number.
    void onTapEach(std::string_view prefix, int first, int last, const std::function<void(int)>& handler);

    // Calls QX_UpdateActivityTime now and every second.
    void startCountdown();
    // Shows the time left, and hands the hub back once the activity has closed.
    virtual void QX_UpdateActivityTime();
    // Without server time there is none, and the clock is hidden.
    void showCountdown(const std::optional<Countdown>& left);

    // Opens the prize pop-up for what has already been credited, and updates the red dots.
    GetSeaPrize_QX_Layer* showPrizes(const std::vector<SeaPrizeInfo>& prizes, Node* over = nullptr);

    // Keeps every touch from the page and the hub during an animation.
    Node* blockTouches();
    void unblockTouches();

private:
    ActivityIndex m_activity;
};
