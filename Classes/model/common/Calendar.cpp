/*
 * Turns times into local calendar fields and back through the C library, so days follow the
 * device's time zone.
 */
#include "model/common/Calendar.h"

#include <chrono>
#include <ctime>

#include "foundation/time/Date_QX_Helper.h"

namespace {

std::tm brokenDown(std::time_t time) {
    std::tm parts{};
    localtime_r(&time, &parts);
    return parts;
}

// Counting whole dates keeps days of 23 or 25 hours from upsetting the difference.
std::chrono::sys_days dateOf(int64_t time) {
    const LocalTime local = LocalTime::of(time);
    return std::chrono::year(local.year) / local.month / local.day;
}

}  // namespace

LocalTime LocalTime::of(int64_t time) {
    const std::tm parts = brokenDown(time);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

int64_t hourOfDay(int64_t time, int hour, int daysLater) {
    std::tm parts = brokenDown(time);
    // May pass the month's end: mktime turns 32 January into 1 February.
    parts.tm_mday += daysLater;
    parts.tm_hour = hour;
    parts.tm_min = 0;
    parts.tm_sec = 0;
    // Lets mktime work out whether summer time applies on the target day.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

int calendarDaysBetween(int64_t from, int64_t to) {
    return static_cast<int>((dateOf(to) - dateOf(from)).count());
}

bool isAnotherServerDay(int64_t stamp) {
    const int64_t now = Date_QX_Helper::GetWebTime();
    return now != 0 && !Date_QX_Helper::CheckSameDate(stamp, now);
}
