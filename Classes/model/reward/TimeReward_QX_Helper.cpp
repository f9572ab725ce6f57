/*
 * Finds the window that is open by the server's clock and remembers the date on which each was
 * last claimed. GetTime_QX_Rewardstatu sets a window against the one from GetRewardInfoIndex and
 * asks CheckSameDate about a claim; GetReward then writes the date. GetReward does not ask whether
 * the window is open or already claimed, so the status has to be checked before it.
 */
#include "model/reward/TimeReward_QX_Helper.h"

#include "foundation/config/Server_QX_Config.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"

namespace {

// A date long past, so that it matches no day on which the game runs.
constexpr int kNeverClaimed = 19710101;

// The night has three windows, of which two are fixed whatever the configuration says.
constexpr int kMidnightWindow = 8;
constexpr int kDawnWindow = 10;
constexpr int kMidnightStart = 2300;
constexpr int kMidnightEnd = 100;
constexpr int kDawnStart = 300;
constexpr int kDawnEnd = 700;

int configuredTime(int window) {
    return rowOrZero(Server_QX_Config::sharedCfg()->timeRewards, window).time;
}

int dateNumber(int64_t time) {
    const LocalTime date = LocalTime::of(time);
    return date.year * 10000 + date.month * 100 + date.day;
}

}  // namespace

void TimeReward_QX_Helper::Window::describe(SaveFields& f) {
    f("iRewardTime", iRewardTime, {0, 2400});
    f("iGetTime", iGetTime, kNotNegative);
}

TimeReward_QX_Helper* TimeReward_QX_Helper::share() {
    static auto* instance = new TimeReward_QX_Helper;
    return instance;
}

TimeReward_QX_Helper::TimeReward_QX_Helper() : SavedModel("TimeReward.dat") {
    keepChecked();
    // Filled before the load, so that a first run has start times and no claims to save.
    InitTimeRewardInfo();
    if (load() != LoadResult::Loaded) save();
}

void TimeReward_QX_Helper::describe(SaveFields& f) {
    f.wholeArray(m_windows);
}

void TimeReward_QX_Helper::InitTimeRewardInfo() {
    for (int window = 0; window < kWindowCount; ++window) m_windows[window] = {configuredTime(window), kNeverClaimed};
}

int TimeReward_QX_Helper::GetNowTimeH() {
    // 0 is also the true time at 00:00, so GetTime_QX_Rewardstatu asks GetWebTime itself before
    // relying on it.
    if (Date_QX_Helper::GetWebTime() == 0) return 0;
    const LocalTime now = LocalTime::of(Date_QX_Helper::GetWebTime());
    return now.hour * 100 + now.minute;
}

int TimeReward_QX_Helper::GetNowTimeY() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    return now == 0 ? -1 : dateNumber(now);
}

int TimeReward_QX_Helper::GetRewardInfoIndex() const {
    const int now = GetNowTimeH();
    // The span crosses midnight, hence the "or": 23:30 and 00:30 both lie in it.
    if (now < kMidnightEnd || now >= kMidnightStart) return kMidnightWindow;
    if (now >= kDawnStart && now < kDawnEnd) return kDawnWindow;
    // Each window ends where the next one starts. The last has no next and is found by the dawn
    // check above.
    for (int window = 0; window + 1 < kWindowCount; ++window) {
        if (m_windows[window].iRewardTime <= now && now < m_windows[window + 1].iRewardTime) return window;
    }
    return -1;
}

TimeRewardStatus TimeReward_QX_Helper::GetTime_QX_Rewardstatu(int window) const {
    if (Date_QX_Helper::GetWebTime() == 0) return TimeRewardStatus::NoServerTime;
    const int current = GetRewardInfoIndex();
    // Between windows current is -1, which makes each window Later.
    if (window > current || window < 0) return TimeRewardStatus::Later;
    // Comes before the comparison below, or a window claimed earlier in the day would count as
    // missed.
    if (CheckSameDate(window)) return TimeRewardStatus::Claimed;
    return window < current ? TimeRewardStatus::Missed : TimeRewardStatus::Claimable;
}

bool TimeReward_QX_Helper::CheckSameDate(int window) const {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0 || !hasRow(m_windows, window)) return false;
    const int start = configuredTime(window);
    // The night windows are known by their starts, 23:00, 01:00 and 03:00, and go by the calendar
    // date even before 03:00.
    const bool nightWindow = start == kMidnightStart || start == kMidnightEnd || start == kDawnStart;
    const bool yesterdays = GetNowTimeH() < kDawnStart && !nightWindow;
    // At 01:30 a window starting at 09:00 is compared with yesterday's date, one starting at 01:00
    // with today's.
    return m_windows[window].iGetTime == dateNumber(hourOfDay(now, 12, yesterdays ? -1 : 0));
}

void TimeReward_QX_Helper::GetReward(int window) {
    if (Date_QX_Helper::GetWebTime() == 0 || !hasRow(m_windows, window)) return;
    m_windows[window].iGetTime = GetNowTimeY();
    save();
}

int TimeReward_QX_Helper::GetRemainTime(int window) {
    if (Date_QX_Helper::GetWebTime() == 0) return 0;
    const LocalTime now = LocalTime::of(Date_QX_Helper::GetWebTime());
    const int start = std::clamp(configuredTime(window), 0, 2400);
    // From 23:00 on the start is taken as tomorrow's: from 23:30 to 01:00 is 1 - 23 + 24 = 2
    // hours, less 30 minutes, so 5400 seconds.
    const int hours = start / 100 - now.hour + (GetNowTimeH() >= kMidnightStart ? 24 : 0);
    return hours * kSecondsPerHour + (start % 100 - now.minute) * kSecondsPerMinute - now.second;
}
