#include "activity/hub/DateRange.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"

namespace {

int dayCount(int64_t time) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_year * 365 + local.tm_yday;
}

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

int DateRange::dayNumber(int64_t time) const { return dayCount(time) - dayCount(m_begin); }
