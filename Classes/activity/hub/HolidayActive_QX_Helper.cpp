/*
 * Tells which activities are open, and where their buttons stand, by holding the server time
 * against the calendar. The questions about dates get their time from calendarTime, which first
 * brings the rolling turns up to date; a time of 0 means that the server time is not known yet,
 * and ranges then count as closed. The first launch time is saved, as it anchors those turns,
 * while the calendar is built again at each start. The cannon's loan stands apart and runs on
 * device time.
 */
#include "activity/hub/HolidayActive_QX_Helper.h"

#include "activity/common/Tiers.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {

constexpr int kQuickButtons = 5;
constexpr int kPrizeDays = 3;

constexpr int kGunTaskBegun = 1;
constexpr int kGunOnLoan = 2;
constexpr int kGunLoanOver = 3;

uint32_t deviceStamp() {
    return static_cast<uint32_t>(Date_QX_Helper::GetSystemSecond());
}

}  // namespace

HolidayActive_QX_Helper* HolidayActive_QX_Helper::share() {
    static auto* instance = new HolidayActive_QX_Helper;
    return instance;
}

HolidayActive_QX_Helper::HolidayActive_QX_Helper() : SavedModel("HolidayActive1.dat"), m_lCurrenTime(deviceStamp()) {
    keepChecked();
    // Must come before the calendar is loaded: with the saved first launch still at 0, a new one
    // would be taken and the player's turns would shift.
    load();
    loadConfigOnSeverCallBack();
    Notification_QX_Center::share()->addObserver(this, "DownloadFinish", &HolidayActive_QX_Helper::loadConfig);
}

// The quoted names belong to the save and differ from some fields, as m_iGunTaskStatus does from
// m_gunTaskStatus, so renaming a field must leave them alone.
void HolidayActive_QX_Helper::describe(SaveFields& f) {
    f("m_lCurrenTime", m_lCurrenTime);
    f.numbered("m_iGunTaskStatus", m_gunTaskStatus);
    f.numbered("strActiveFile", m_activeFiles);
    f("m_lFirstInitTime", m_lFirstInitTime);
}

void HolidayActive_QX_Helper::loadConfig() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    m_calendar = HolidayActiveCfg::read();
    // The fresh reading has dropped the computed turns. If they cannot be applied now, the cleared
    // flag makes calendarTime do it once the server time is known.
    m_cyclesApplied = now != 0 && m_lFirstInitTime != 0;
    if (m_cyclesApplied) m_cyclesHeldUntil = m_calendar.applyCycles(m_lFirstInitTime, now);
}

void HolidayActive_QX_Helper::loadConfigOnSeverCallBack() {
    // Taken once and then kept. Without server time it stays 0, and the next call tries again.
    if (m_lFirstInitTime == 0) {
        m_lFirstInitTime = static_cast<uint32_t>(Date_QX_Helper::GetWebTime());
        save();
    }
    loadConfig();
}

// Others may hear of the server time before this model does. They must not find the rolling activities closed, or
// their period checks would wipe a running period. A game that runs for days moves on to the next turns by itself;
// they change only while the activities are closed between two turns.
int64_t HolidayActive_QX_Helper::calendarTime() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now != 0 && !m_cyclesApplied) loadConfigOnSeverCallBack();
    // The held moment itself still belongs to the old turns, so only a later time moves them on.
    if (m_cyclesApplied && now > m_cyclesHeldUntil) m_cyclesHeldUntil = m_calendar.applyCycles(m_lFirstInitTime, now);
    return now;
}

// The result points into m_calendar, whose ranges change with a reload or a new turn: use it at
// once, or copy the range. Where ranges overlap, the first in the table wins.
const DateRange* HolidayActive_QX_Helper::runningRange(int index) {
    const int64_t now = calendarTime();
    if (now == 0 || !hasRow(m_calendar.dates, index)) return nullptr;
    for (const DateRange& range : m_calendar.dates[index]) {
        if (range.contains(now)) return &range;
    }
    return nullptr;
}

bool HolidayActive_QX_Helper::IsOpenHolidayActive(int index) {
    switch (index) {
        case kActivityNewPlayer: return NewPlayerActive_QX_Helper::share()->IsNewPlayerDay();
        case kActivityMatchTasks: return false;
        case kActivitySeaLottery: return true;
        default: return runningRange(index) != nullptr;
    }
}

const DateRange& HolidayActive_QX_Helper::currentRange(int index) {
    const DateRange* running = runningRange(index);
    return running ? *running : m_calendar.dates[0][0];
}

int HolidayActive_QX_Helper::GetHolidayTaskTheDay(int index) {
    const int64_t now = calendarTime();
    const DateRange& range = currentRange(index);
    // A range made from an unreadable text begins and ends at 0; without this test its days would
    // be counted from 1970.
    if (now == 0 || range.begin() == range.end()) return kNoActivityDay;
    const int day = range.dayNumber(now);
    return day < 0 ? kNoActivityDay : day;
}

std::optional<Countdown> HolidayActive_QX_Helper::QX_GetCountDown(int index) {
    const int64_t now = calendarTime();
    if (now == 0) return std::nullopt;
    // end() is the first second outside the range, so one is taken off: in the last second of the
    // range the countdown is at 0.
    return Countdown::ofSeconds(currentRange(index).end() - 1 - now);
}

bool HolidayActive_QX_Helper::IsGetPrizeDay(int index) {
    const int64_t now = calendarTime();
    if (now == 0 || !hasRow(m_calendar.dates, index)) return false;
    return std::ranges::any_of(m_calendar.dates[index], [now](const DateRange& range) {
        // For 2027.2.1-2027.2.9 this holds from the start of 7 February to the end of 9 February.
        return now >= range.end() - kPrizeDays * Date_QX_Helper::kSecondsPerDay && now < range.end();
    });
}

// Each closed activity with a lower order moves the button up by one: with order 3, and one of the
// orders 0 to 2 closed, the place is 2. The first test also guards the table, since an index
// outside it is never open.
int HolidayActive_QX_Helper::GetBtnPos_Active(int index) {
    if (!IsOpenHolidayActive(index)) return kNoActivity;
    const int order = m_calendar.buttonOrder[index];
    int closedBefore = 0;
    for (int other = 0; other < kActivityCount; ++other) {
        if (m_calendar.buttonOrder[other] < order && !IsOpenHolidayActive(other)) ++closedBefore;
    }
    return saturatingSum(order, -closedBefore);
}

int HolidayActive_QX_Helper::GetActive_BtnPos(int position) {
    if (position < 0 || position >= kQuickButtons) return kNoActivity;
    // Searches for the place by asking GetBtnPos_Active for each activity; if two share an order,
    // the lower number is found. A closed one gives kNoActivity, which is no position below
    // kQuickButtons.
    for (int index = 0; index < kActivityCount; ++index) {
        if (GetBtnPos_Active(index) == position) return index;
    }
    return kNoActivity;
}

std::string HolidayActive_QX_Helper::QX_GetActiveFile(int index) const {
    return hasRow(m_activeFiles, index) ? m_activeFiles[index] : std::string();
}

void HolidayActive_QX_Helper::QX_SetActiveFile(int index, std::string name) {
    if (!hasRow(m_activeFiles, index)) return;
    m_activeFiles[index] = std::move(name);
    save();
}

int HolidayActive_QX_Helper::GetGunTaskStatus(int slot) const {
    return rowOr(m_gunTaskStatus, slot, 0);
}

void HolidayActive_QX_Helper::SetGunTaskStatus(int slot, int status) {
    if (!hasRow(m_gunTaskStatus, slot)) return;
    // Starts the day that IsSetGunTaskStatus measures. The later statuses leave the stamp alone.
    if (slot == 0 && status == kGunTaskBegun) m_lCurrenTime = deviceStamp();
    m_gunTaskStatus[slot] = status;
    save();
    postNotification("SetGunTaskStatus", status);
}

// Changes the state as well as telling it: the first call after the day ends the loan, and the
// next one gives false. The loan also ends when slot 1 is not 0, but the answer is then false.
bool HolidayActive_QX_Helper::IsSetGunTaskStatus() {
    const int64_t elapsed = Date_QX_Helper::GetSystemSecond() - m_lCurrenTime;
    if (m_gunTaskStatus[0] != kGunOnLoan || elapsed <= Date_QX_Helper::kSecondsPerDay) return false;
    SetGunTaskStatus(0, kGunLoanOver);
    return m_gunTaskStatus[1] == 0;
}
