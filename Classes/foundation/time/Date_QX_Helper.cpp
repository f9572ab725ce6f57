/*
 * Keeps the server time as a pair, the last answer and the monotonic reading at which it was
 * stored, and works out the present time from both. DateProxy fills the pair through setWebTime().
 * GetDay() and CheckSameWeek() rest on this time, while GetTime(), CheckSameHalfHour() and the
 * one-argument CheckSameDate() use the device clock.
 */
#include "foundation/time/Date_QX_Helper.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Clock.h"
#include "foundation/text/Format.h"
#include "foundation/time/DateProxy.h"
#include "foundation/time/Milliseconds.h"

using engine::Clock;

namespace {

constexpr int kSecondsPerHour = 60 * 60;
constexpr int kDaysPerWeek = 7;
constexpr int kBaseYear = 1900;

struct {
    int64_t seconds = 0;
    int64_t monotonicMillis = 0;
} g_lastAnswer;

std::tm localFields(std::time_t time) {
    std::tm fields{};
    localtime_r(&time, &fields);
    return fields;
}

// Counted in local days, so that a change of the clocks within the week does not matter.
std::time_t mondayOf(std::time_t time) {
    const std::tm day = localFields(time);
    const int daysSinceMonday = (day.tm_wday + kDaysPerWeek - 1) % kDaysPerWeek;
    // The day may fall to 0 or below, and timegm() carries it into the month before: Sunday 2 May
    // 2027 is 6 days after Monday, giving day -4, which is 26 April. Local fields are read as UTC
    // here, so the result serves to compare weeks and is not the moment that Monday began.
    std::tm monday{.tm_mday = day.tm_mday - daysSinceMonday, .tm_mon = day.tm_mon, .tm_year = day.tm_year};
    return timegm(&monday);
}

}  // namespace

Date_QX_Helper* Date_QX_Helper::share() {
    static auto* helper = new Date_QX_Helper;
    return helper;
}

Date_QX_Helper::Date_QX_Helper() : m_proxy(std::make_unique<DateProxy>()) {}

// Defined here because unique_ptr needs the complete DateProxy to delete it, and the header only
// declares that class.
Date_QX_Helper::~Date_QX_Helper() = default;

void Date_QX_Helper::sendWebTime() {
    m_proxy->requestIfDue();
}

void Date_QX_Helper::applicationWillEnterForeground() {
    // Must come first, since sendWebTime() does nothing while a wait is still running.
    m_proxy->restartWaits();
    sendWebTime();
}

int64_t Date_QX_Helper::GetWebTime() {
    if (g_lastAnswer.seconds == 0) return 0;
    // Part seconds are dropped: an answer of 100 stored at 5000 ms reads as 102 at 7999 ms.
    return g_lastAnswer.seconds + (Clock::monotonicMillis() - g_lastAnswer.monotonicMillis) / 1000;
}

void Date_QX_Helper::setWebTime(int64_t seconds) {
    g_lastAnswer = {seconds, Clock::monotonicMillis()};
}

int64_t Date_QX_Helper::GetSystemSecond() {
    return Clock::now();
}

uint32_t Date_QX_Helper::GetSystemSS() {
    return GetTickCount();
}

std::string Date_QX_Helper::GetDay() {
    return FormatToDay(GetWebTime());
}

std::string Date_QX_Helper::FormatToDay(int64_t seconds) {
    const std::tm day = localFields(seconds);
    return formatText("%d-%d-%d", int64_t{day.tm_year} + kBaseYear, day.tm_mon + 1, day.tm_mday);
}

std::string Date_QX_Helper::GetTime() {
    return FormatToTime(GetSystemSecond());
}

std::string Date_QX_Helper::FormatToTime(int64_t seconds) {
    const std::tm time = localFields(seconds);
    return formatText("%s %02d:%02d:%02d", FormatToDay(seconds), time.tm_hour, time.tm_min, time.tm_sec);
}

std::string Date_QX_Helper::FormatToHour(int64_t duration) {
    // The hours do not wrap at a day: 97500 seconds give 97500 / 3600 = 27 hours and 1625 % 60 = 5
    // minutes.
    return formatText("%02d:%02d:%02d", duration / kSecondsPerHour, duration / 60 % 60, duration % 60);
}

int64_t Date_QX_Helper::StrToTime(const std::string& text) {
    // Fields that the text lacks stay 0, and -1 lets mktime() find out whether summer time applies
    // on that day.
    std::tm time{.tm_isdst = -1};
    const int fieldCount = std::sscanf(text.c_str(), "%9d-%9d-%9d %9d:%9d:%9d", &time.tm_year, &time.tm_mon,
                                       &time.tm_mday, &time.tm_hour, &time.tm_min, &time.tm_sec);
    // A lone fourth number is not taken as an hour, so "2027-3-1 9" still means midnight.
    if (fieldCount == 4 && text.find(':') == std::string::npos) time.tm_hour = 0;
    time.tm_year -= kBaseYear;
    time.tm_mon -= 1;
    return std::mktime(&time);
}

bool Date_QX_Helper::CheckSameDate(int64_t first, int64_t second) {
    const std::tm firstDay = localFields(first);
    const std::tm secondDay = localFields(second);
    return firstDay.tm_year == secondDay.tm_year && firstDay.tm_yday == secondDay.tm_yday;
}

bool Date_QX_Helper::CheckSameDate(int64_t time) {
    return CheckSameDate(time, GetSystemSecond());
}

bool Date_QX_Helper::CheckSameWeek(int64_t time) {
    const int64_t now = GetWebTime();
    // Until the server has answered, now is 0 and every time after 1970 began counts as the
    // future.
    return time <= now && mondayOf(time) == mondayOf(now);
}

bool Date_QX_Helper::CheckSameHalfHour(int64_t time) {
    const int64_t now = GetSystemSecond();
    return time > now - kSecondsPerHour / 2 && time < now + kSecondsPerHour / 2;
}
