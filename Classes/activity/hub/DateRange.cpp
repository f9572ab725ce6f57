#include "activity/hub/DateRange.h"

#include <algorithm>
#include <cstdio>

#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"

namespace {

std::string dottedDay(int64_t time) {
    std::string day = Date_QX_Helper::FormatToDay(time);
    std::ranges::replace(day, '-', '.');
    return day;
}

struct Day {
    int year = 0;
    int month = 0;
    int day = 0;

    bool valid() const { return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= 31; }
    std::string text() const { return formatText("%d-%d-%d", year, month, day); }
};

}  // namespace

DateRange::DateRange(std::string text) : m_text(std::move(text)) {
    Day first;
    Day last;
    std::sscanf(m_text.c_str(), "%4d.%2d.%2d-%4d.%2d.%2d", &first.year, &first.month, &first.day, &last.year,
                &last.month, &last.day);
    if (!first.valid() || !last.valid()) return;
    m_firstDay = first.text();
    m_begin = Date_QX_Helper::StrToTime(m_firstDay);
    m_end = Date_QX_Helper::StrToTime(last.text()) + Date_QX_Helper::kSecondsPerDay;
}

DateRange DateRange::ofDays(int64_t first, int64_t last) { return DateRange(dottedDay(first) + "-" + dottedDay(last)); }

// Real calendar days: counting every year as 365 days would give 31 December of a leap year and the next New Year's
// Day the same number, and a range across them would lose its last day.
int DateRange::dayNumber(int64_t time) const { return calendarDaysBetween(m_begin, time); }
