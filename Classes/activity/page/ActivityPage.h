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

    // While an animation runs, or the prize that it ends with is shown, the page is not to be taken away.
    bool isBusy() const;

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

    // Calls onNewDay at the first tick of every server day that begins while the page is open, or hands the hub back
    // when the activity closed with the day. For the pages whose counters turn with the day and that have no countdown.
    void followDays();
    virtual void onNewDay() {}

    // Opens the prize pop-up for what has already been credited, and updates the red dots.
    GetSeaPrize_QX_Layer* showPrizes(const std::vector<SeaPrizeInfo>& prizes, Node* over = nullptr);

    // Keeps every touch from the page and the hub during an animation.
    Node* blockTouches();
    void unblockTouches();

private:
    void QX_checkDay();

    ActivityIndex m_activity;
    int64_t m_shownDay = 0;  // A server time on the day that the page shows.
    engine::WeakRef<GetSeaPrize_QX_Layer> m_prizePopUp;
};
