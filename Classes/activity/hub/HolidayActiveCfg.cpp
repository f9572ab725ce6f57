/*
 * Builds the calendar in two steps: read takes the ranges and the button order from the file, then
 * applyCycles overwrites the first range of the rolling activities with a turn computed from the
 * first launch. The order matters, as a fresh reading brings the file's own ranges back.
 */
#include "activity/hub/HolidayActiveCfg.h"

#include <algorithm>
#include <cstdint>

#include "foundation/config/IniCache.h"
#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"

namespace {

constexpr char kCalendarFile[] = "HolidayActive_New.ini";
constexpr char kSection[] = "0";

constexpr int64_t kDay = Date_QX_Helper::kSecondsPerDay;
constexpr int64_t kCycleLength = 12 * kDay;

// The two groups take turns, so that one of them is always on.
struct CycleGroup {
    std::array<ActivityIndex, 4> activities;
    int firstDay;  // Counted from the first launch.
    int days;
};

// The turns fill the cycle, 5 + 7 = 12 days, and an offset of -7 falls on the same place as 5: the
// first group has days 0 to 4 after the first launch, the second days 5 to 11.
constexpr std::array<CycleGroup, 2> kCycleGroups{{
    {{kActivityEveryDayPay, kActivityBlessBag, kActivityZhuanPan, kActivityLuckyEgg}, 0, 5},
    {{kActivityPayBack, kActivityExpendBack, kActivityStarsTime, kActivityCrazyPan}, -7, 7},
}};

// A group shows its running turn, and from a day after its end on the next one.
struct Turn {
    DateRange range;
    int64_t heldUntil;
};

Turn turnOf(const CycleGroup& group, int64_t firstLaunch, int64_t now) {
    const int64_t sinceAnchor = now - (firstLaunch + group.firstDay * kDay);
    // A negative number leaves a negative remainder, hence the second step: one day before the
    // anchor gives -1, then 11 days into the cycle.
    const int64_t intoCycle = (sinceAnchor % kCycleLength + kCycleLength) % kCycleLength;
    int64_t start = now - intoCycle;
    // At exactly heldUntil the old turn still stands. After a first launch at 15:00 the first
    // group's range ends at midnight after day 4, but is held until 15:00 on day 5; then the start
    // moves on to day 12.
    if (intoCycle > group.days * kDay) start += kCycleLength;
    return {DateRange::ofDays(start, start + (group.days - 1) * kDay), start + group.days * kDay};
}

}  // namespace

HolidayActiveCfg HolidayActiveCfg::read() {
    ClearConfInfo(kCalendarFile);
    HolidayActiveCfg calendar;
    for (int activity = 0; activity < kActivityCount; ++activity) {
        for (int range = 0; range < kRangesPerActivity; ++range) {
            const std::string key = formatText("ActiveDate_NEW%d_%d", activity, range);
            calendar.dates[activity][range] = DateRange(GetStr(key, kCalendarFile, kSection));
        }
        calendar.buttonOrder[activity] = GetInt(formatText("ActiveSort_%d", activity), kCalendarFile, kSection);
    }
    calendar.activeAgain = GetInt("ActiveAgain", kCalendarFile, kSection);
    return calendar;
}

int64_t HolidayActiveCfg::applyCycles(int64_t firstLaunch, int64_t now) {
    int64_t heldUntil = INT64_MAX;
    for (const CycleGroup& group : kCycleGroups) {
        const Turn turn = turnOf(group, firstLaunch, now);
        for (ActivityIndex activity : group.activities) dates[activity][0] = turn.range;
        // The groups change at different times, so the earlier change decides when the caller must
        // ask again.
        heldUntil = std::min(heldUntil, turn.heldUntil);
    }
    return heldUntil;
}
