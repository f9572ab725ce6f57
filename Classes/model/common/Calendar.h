// Local dates and hours for the rules that turn with the day. All times are seconds since 1970.
#pragma once

#include <cstdint>

#include "model/save/SaveFields.h"

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;

// The times that the server can tell.
inline constexpr SaveRange kStoredTimeRange{0, UINT32_MAX};

struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12.
    int day = 0;    // 1 to 31.
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalTime of(int64_t time);
};

// The start of `hour` on the day that lies `daysLater` after the day of `time`.
int64_t hourOfDay(int64_t time, int hour, int daysLater = 0);

// How many midnights lie between two times; negative when `to` is on an earlier day.
int calendarDaysBetween(int64_t from, int64_t to);

// Whether the server time is known and on another day than `stamp`.
bool isAnotherServerDay(int64_t stamp);
