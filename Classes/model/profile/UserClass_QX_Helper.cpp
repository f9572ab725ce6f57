/*
 * Keeps two parallel sets of counters, one for the whole history and one for the day, and sorts
 * either into a behaviour class. Shots, payments, cannon changes and catches go into both sets at
 * once, and a timer adds play time while a game is on. The first shot on a new date settles the
 * day class from the old counters, reports both classes and then clears the day's set, so that
 * order must hold.
 */
#include "model/profile/UserClass_QX_Helper.h"

#include "engine/core/Scheduler.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/save/Saturating.h"

namespace {

constexpr int kTimerSeconds = 5;
constexpr int kDaysWhenNeverPaid = 10000;

constexpr int kFastShotsPerMinute = 120;
constexpr int kFastPayerDays = 4;
constexpr int kSlowPayerDays = 8;
constexpr int kBigPayPerDay = 200;
constexpr int kRichCoins = 500000;

// The class is added to these.
constexpr int kStatisticClassBySum = 2000;
constexpr int kStatisticClassOfDay = 2100;

// Both limits come from the server configuration and mark where the next class begins: at exactly
// shortMinutes the result is already medium. Seconds are cut to whole minutes first.
UserClass classByPlayTime(int64_t secondsPerDay) {
    const auto [shortMinutes, mediumMinutes] = Server_QX_Config::share()->QX_GetChannelCfg().iEveryDayTime;
    const int64_t minutes = secondsPerDay / kSecondsPerMinute;
    if (minutes < shortMinutes) return kUserClassShortPlay;
    return minutes < mediumMinutes ? kUserClassMediumPlay : kUserClassLongPlay;
}

}  // namespace

UserClass_QX_Helper* UserClass_QX_Helper::share() {
    static auto* instance = new UserClass_QX_Helper;
    return instance;
}

UserClass_QX_Helper::UserClass_QX_Helper() : SavedModel("UserClass.dat") {
    keepChecked();
    engine::Scheduler::instance().schedule(this, &UserClass_QX_Helper::OnVexosSchedulerTimer, kTimerSeconds);
    load();
}

void UserClass_QX_Helper::describe(SaveFields& f) {
    // Both sets share one list of keys, told apart by the suffix: iPayMoney is the total,
    // iPayMoneyLast the day's.
    const auto describeSet = [&f](const std::string& suffix, Counters& counters, Dates& dates) {
        f("iTime" + suffix, counters.playSeconds, kNotNegative);
        f("iPayMoney" + suffix, counters.paid, kNotNegative);
        f("iChangeCannon" + suffix, counters.cannonChanges, kNotNegative);
        f("iFireCount" + suffix, counters.shots, kNotNegative);
        f("iFishTimeSum" + suffix, counters.fishTimeSum);
        f("iFishCount" + suffix, counters.fishCount, kNotNegative);
        f("iLastPayTime" + suffix, dates.payTime, kStoredTimeRange);
        f("iPlayDayCount" + suffix, dates.playDays, kNotNegative);
        f("iLastPlayTime" + suffix, dates.playTime, kStoredTimeRange);
        f("iFirstTime" + suffix, dates.firstTime, kStoredTimeRange);
    };
    describeSet("", m_total, m_dates);
    describeSet("Last", m_today, m_dayDates);
    f("m_emLast", m_emLast, {kUserClassShortPlay, kUserClassNone});
}

void UserClass_QX_Helper::count(int32_t Counters::*counter, int64_t amount) {
    addSaturating(m_total.*counter, amount);
    addSaturating(m_today.*counter, amount);
}

void UserClass_QX_Helper::OnVexosSchedulerTimer() {
    if (!m_inGame) return;
    // Adds whole ticks only, so a game that starts and stops between two ticks adds no time.
    count(&Counters::playSeconds, kTimerSeconds);
    save();
}

void UserClass_QX_Helper::QX_fire(int /*cannonMultiple*/, int64_t coins) {
    // Comes before the count, because beginPlayDay() clears the day's counters and this shot
    // belongs to the new day.
    if (!Date_QX_Helper::CheckSameDate(m_dates.playTime)) beginPlayDay(coins);
    count(&Counters::shots, 1);
    save();
    m_inGame = true;
}

void UserClass_QX_Helper::beginPlayDay(int64_t coins) {
    const int64_t now = Date_QX_Helper::GetSystemSecond();
    m_lastCoins = coins;
    addSaturating(m_dayStartCoinSum, coins);
    if (m_dates.firstTime == 0) {
        m_dates.firstTime = now;
    } else {
        setLastClass(coins);
        // playDays is raised only after the reports, so the averages of time and payment divide by
        // the days before this one.
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticClassBySum + getTypeBySum());
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticClassOfDay + getTypeByLast());
        m_today = {};
    }
    addSaturating(m_dates.playDays, 1);
    m_dates.playTime = now;
}

void UserClass_QX_Helper::stopGame() {
    save();
    m_inGame = false;
}

void UserClass_QX_Helper::payMoney(int amount) {
    count(&Counters::paid, amount);
    m_dates.payTime = m_dayDates.payTime = Date_QX_Helper::GetSystemSecond();
    save();
}

void UserClass_QX_Helper::QX_changeCannon() {
    count(&Counters::cannonChanges, 1);
    save();
}

void UserClass_QX_Helper::fishDead(int value) {
    count(&Counters::fishTimeSum, value);
    count(&Counters::fishCount, 1);
    save();
}

void UserClass_QX_Helper::setLastClass(int64_t coins) {
    if (m_emLast != kUserClassNone && Date_QX_Helper::CheckSameDate(m_dayDates.playTime)) return;
    m_lastCoins = coins;
    m_dayDates.playTime = Date_QX_Helper::GetSystemSecond();
    // With the old class still in place, getTypeByLast() would return it instead of sorting
    // m_today.
    m_emLast = kUserClassNone;
    m_emLast = getTypeByLast();
    save();
}

UserClass UserClass_QX_Helper::getTypeBySum() const {
    // Keeps the divisions valid before the first play day, when playDays is 0.
    const int days = std::max(m_dates.playDays, 1);
    return classify(m_total, days, m_dayStartCoinSum / days);
}

UserClass UserClass_QX_Helper::getTypeByLast() const {
    if (Date_QX_Helper::CheckSameDate(m_dates.firstTime)) return kUserClassNewcomer;
    return m_emLast != kUserClassNone ? m_emLast : classify(m_today, 1, m_lastCoins);
}

UserClass UserClass_QX_Helper::classify(const Counters& counters, int days, int64_t dayStartCoins) const {
    // Without play time the shot rate below would divide by zero, so such a player is sorted by
    // payment alone.
    if (counters.playSeconds == 0) return counters.paid == 0 ? kUserClassNewcomer : kUserClassSmallPayer;

    const int daysSincePay = getDay(m_dates.payTime, Date_QX_Helper::GetSystemSecond());
    // Widened to 64 bits before multiplying, so many shots cannot overflow. 600 shots in 300
    // seconds give 120 a minute, which just counts as fast.
    const int64_t shotsPerMinute = int64_t{counters.shots} * kSecondsPerMinute / counters.playSeconds;
    if (shotsPerMinute >= kFastShotsPerMinute) {
        if (daysSincePay >= kFastPayerDays) return classByPlayTime(counters.playSeconds / days);
        // A payer of 900 over 5 days averages 180 a day and is a small one; 1000 gives 200, a big
        // one.
        return counters.paid / days < kBigPayPerDay ? kUserClassSmallPayer : kUserClassBigPayer;
    }
    if (daysSincePay < kSlowPayerDays) return kUserClassSlowPayer;
    return dayStartCoins < kRichCoins ? kUserClassSlowPoor : kUserClassSlowRich;
}

int UserClass_QX_Helper::getDay(int64_t payTime, int64_t time) {
    return payTime == 0 ? kDaysWhenNeverPaid : calendarDaysBetween(payTime, time);
}
