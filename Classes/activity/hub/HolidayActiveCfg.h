// The activity calendar: when each activity runs, and the order of the hub's buttons.
#pragma once

#include <array>
#include <cstdint>

#include "activity/hub/ActivityIndex.h"
#include "activity/hub/DateRange.h"

struct HolidayActiveCfg {
    static constexpr int kRangesPerActivity = 5;

    std::array<std::array<DateRange, kRangesPerActivity>, kActivityCount> dates;
    std::array<int, kActivityCount> buttonOrder{};
    int activeAgain = 0;  // Raising it starts the new-player activity again.

    // Reads HolidayActive_New.ini afresh.
    static HolidayActiveCfg read();

    // Eight activities come round every twelve days, counted from the player's first launch: replaces their first
    // range by the running or the next turn. Gives the last moment at which these turns still hold.
    int64_t applyCycles(int64_t firstLaunch, int64_t now);
};
