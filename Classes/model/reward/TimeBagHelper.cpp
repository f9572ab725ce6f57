/*
 * Counts the bags taken on the server day and uses that count to find the next bag's wait and
 * coins. The count is read through QX_GetRemainTimes, which calls renewDay first, so a new day
 * starts over without a timer. isDue measures the wait by the monotonic clock, which a change of
 * the device's time does not move.
 */
#include "model/reward/TimeBagHelper.h"

#include "engine/core/Clock.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"

TimeBagHelper* TimeBagHelper::share() {
    static auto* instance = new TimeBagHelper;
    return instance;
}

TimeBagHelper::TimeBagHelper() : SavedModel("TimeBag.dat") {
    keepChecked();
    if (load() == LoadResult::Missing) save();
    renewDay();
}

void TimeBagHelper::describe(SaveFields& f) {
    f("iCurrentTimes", m_iCurrentTimes, {0, kBagsPerDay});
    f("iTodayTime", m_iTodayTime, kStoredTimeRange);
}

void TimeBagHelper::renewDay() {
    if (!isAnotherServerDay(m_iTodayTime)) return;
    m_iCurrentTimes = 0;
    m_iTodayTime = Date_QX_Helper::GetWebTime();
    save();
}

int TimeBagHelper::QX_GetRemainTimes() {
    renewDay();
    return m_iCurrentTimes;
}

TimeBagStatus TimeBagHelper::QX_GetRewardStatu() {
    if (Date_QX_Helper::GetWebTime() == 0) return TimeBagStatus::NoServerTime;
    return QX_GetRemainTimes() < kBagsPerDay ? TimeBagStatus::Available : TimeBagStatus::AllTaken;
}

int TimeBagHelper::QX_GetCurrentGetTime() {
    // Rows count from 0, so after three bags row 3 holds the wait of the fourth.
    return rowOrZero(Server_QX_Config::sharedCfg()->newRewardTime, QX_GetRemainTimes());
}

int TimeBagHelper::QX_GetCurrentBagScore() {
    return rowOrZero(Server_QX_Config::sharedCfg()->newRewardScore, QX_GetRemainTimes());
}

void TimeBagHelper::QX_SaveGetBagTimes() {
    // The cap keeps the count within the range that describe gives it.
    m_iCurrentTimes = std::min(QX_GetRemainTimes() + 1, kBagsPerDay);
    m_lastTakenAt = engine::Clock::monotonicMillis();
    save();
}

bool TimeBagHelper::isDue() {
    // The table's countdown ticks whole seconds of the frames' time, which can trail the clock by a little.
    constexpr int64_t kTickMillis = 1000;
    if (!m_lastTakenAt) return true;
    // The count has already moved on, so this is the next bag's wait: one of 60 seconds is due
    // from 59,000 ms on.
    return engine::Clock::monotonicMillis() - *m_lastTakenAt >= int64_t{QX_GetCurrentGetTime()} * 1000 - kTickMillis;
}
