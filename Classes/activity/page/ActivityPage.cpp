/*
 * Gives activity pages their layout loading, timers, prize pop-up and touch blocker. A page picks
 * startCountdown or followDays; both tick every second and post "UpdateHolidayActive" once the
 * activity has closed. The day check waits while isBusy holds, which depends on the blocker's tag
 * and on the last prize pop-up, so blockTouches and showPrizes also decide when a new day may be
 * handled.
 */
#include "activity/page/ActivityPage.h"

#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/page/PageWidgets.h"
#include "foundation/dialog/NoTouch_QX_Layer.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "model/common/Calendar.h"

namespace {

constexpr int kBlockerTag = 1000;
constexpr float kTickSeconds = 1;

}  // namespace

void ActivityPage::updateHints() {
    postNotification("UpdateHint");
    postNotification("UpdateSelectSceneHint");
}

bool ActivityPage::enterWithLayout(std::string_view file) {
    Studio_QX_Layer::onEnter();
    if (!QX_setJsonFile(file)) return false;
    if (root()->findByName("Label_Date")) {
        setText("Label_Date", HolidayActive_QX_Helper::share()->GetHolidayActiveDate(m_activity));
    }
    return true;
}

void ActivityPage::onTapEach(std::string_view prefix, int first, int last, const std::function<void(int)>& handler) {
    for (int number = first; number <= last; ++number) {
        // The closure keeps its own copy of the handler and the number, because it runs long after
        // this call and its reference parameter have ended.
        onTap(page::numbered(prefix, number), [handler, number] { handler(number); });
    }
}

void ActivityPage::startCountdown() {
    schedule(&ActivityPage::QX_UpdateActivityTime, kTickSeconds);
    // The first call is made at once, so the clock does not wait a second for its first value.
    QX_UpdateActivityTime();
}

// The countdown already reads zero during the last open second, so it cannot tell that the activity is over.
void ActivityPage::QX_UpdateActivityTime() {
    auto* calendar = HolidayActive_QX_Helper::share();
    const std::optional<Countdown> left = calendar->QX_GetCountDown(m_activity);
    showCountdown(left);
    // Without server time there is no countdown, and the page is not handed back on a guess.
    if (left && !calendar->IsOpenHolidayActive(m_activity)) postNotification("UpdateHolidayActive");
}

void ActivityPage::showCountdown(const std::optional<Countdown>& left) {
    show("Clock", left.has_value());
    if (!left) return;
    setText("AtlasLabel_Day", left->days);
    setText("AtlasLabel_Hour", left->hours);
    setText("AtlasLabel_Min", left->minutes);
    setText("AtlasLabel_Sec", left->seconds);
}

bool ActivityPage::isBusy() const {
    // The pop-up is held weakly, so the page stops being busy by itself when the pop-up goes.
    return childByTag(kBlockerTag) || m_prizePopUp;
}

void ActivityPage::followDays() {
    m_shownDay = Date_QX_Helper::GetWebTime();
    schedule(&ActivityPage::QX_checkDay, kTickSeconds);
}

void ActivityPage::QX_checkDay() {
    // Zero means that no server time was known when the page opened. Each tick tries again, and
    // the first time found counts as the day shown.
    if (m_shownDay == 0) m_shownDay = Date_QX_Helper::GetWebTime();
    // While busy, m_shownDay keeps the old day, so the change is put off, not lost: the first tick
    // after the animation and pop-up finds it again.
    if (!isAnotherServerDay(m_shownDay) || isBusy()) return;
    // Moved on before onNewDay, so that the next tick does not report the same day twice.
    m_shownDay = Date_QX_Helper::GetWebTime();
    if (!HolidayActive_QX_Helper::share()->IsOpenHolidayActive(m_activity))
        return postNotification("UpdateHolidayActive");
    onNewDay();
}

GetSeaPrize_QX_Layer* ActivityPage::showPrizes(const std::vector<SeaPrizeInfo>& prizes, Node* over) {
    auto* popUp = openDialogIn<GetSeaPrize_QX_Layer>(over ? over : this, prizes);
    m_prizePopUp = popUp;
    updateHints();
    return popUp;
}

// Each call needs its unblockTouches: as long as the blocker is a child, isBusy is true and the
// day check does nothing.
engine::Node* ActivityPage::blockTouches() {
    return addAt(NoTouch_QX_Layer::create(), toLocal({}), 0, kBlockerTag);
}

void ActivityPage::unblockTouches() {
    removeChildByTag(kBlockerTag);
}
