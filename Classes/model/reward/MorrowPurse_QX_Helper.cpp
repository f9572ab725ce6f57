/*
 * Turns a day's spending into purse points at a falling rate and offers them once the calendar day
 * has moved on. QX_AddTodayTotalScore fills the purse, isRipe sets its day against the server's,
 * and QX_IsGetMorrowPurseScore empties a lapsed purse before offering anything. Apart from
 * loading, the purse's day is set in QX_RestMorrowPurse alone.
 */
#include "model/reward/MorrowPurse_QX_Helper.h"

#include <algorithm>
#include <array>

#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace {

// From each of these fillings on, a point takes this much spending.
constexpr std::array<int, 6> kFillings{0, 1000, 2100, 4200, 7300, 10000};
// Row for row with kFillings: from 1000 points up to 2099, a point takes 50.
constexpr std::array<int, kFillings.size()> kSpendingPerPoint{10, 50, 100, 200, 500, 1000};

// What is spent and not yet worth a point is kept below the dearest step, as QX_AddTodayTotalScore leaves it.
constexpr SaveRange kCarriedSpending{0, std::ranges::max(kSpendingPerPoint) - 1};

constexpr int kDoublePointsVip = 1;
constexpr int kTripleSpendingBelowVip = 2;

}  // namespace

MorrowPurse_QX_Helper* MorrowPurse_QX_Helper::share() {
    static auto* instance = new MorrowPurse_QX_Helper;
    return instance;
}

MorrowPurse_QX_Helper::MorrowPurse_QX_Helper() : SavedModel("MorrowPurse.dat") {
    keepChecked();
    load();
}

void MorrowPurse_QX_Helper::describe(SaveFields& f) {
    f("m_lMorrowPurseScore", m_lMorrowPurseScore, kNotNegative);
    f("m_lTodayTotalScore", m_lTodayTotalScore, kCarriedSpending);
    f("m_lTodayPurseScore", m_lTodayPurseScore, kNotNegative);
    f("m_lCurrenTime", m_lCurrenTime, kStoredTimeRange);
}

void MorrowPurse_QX_Helper::QX_AddTodayTotalScore(int64_t spent) {
    const int vip = VipLevel_QX_Helper::share()->getVipLevel();
    // With an empty purse, VIP 0 and 4 carried over, a cost of 25 makes 79: 7 points, and 9 to
    // carry.
    const int64_t total = m_lTodayTotalScore + spent * (vip < kTripleSpendingBelowVip ? 3 : 1);
    // Chosen before the points go in, so one amount is converted at one rate even if it crosses a
    // filling.
    const int step = kSpendingPerPoint[levelReached(kFillings, m_lTodayPurseScore)];
    // VIP 1 has both favours: 10 spent on an empty purse count as 30, make 3 points and are
    // doubled to 6.
    addSaturating(m_lTodayPurseScore, total / step * (vip >= kDoublePointsVip ? 2 : 1));
    m_lTodayTotalScore = static_cast<int32_t>(total % step);
    if (isRipe()) m_lMorrowPurseScore = m_lTodayPurseScore;
    save();
}

bool MorrowPurse_QX_Helper::isRipe() const {
    return m_lCurrenTime != 0 && calendarDaysBetween(m_lCurrenTime, Date_QX_Helper::GetWebTime()) > 0;
}

bool MorrowPurse_QX_Helper::QX_IsGetMorrowPurseScore() {
    // Goes first, because a lapsed purse is past its day and would pass for ripe. A new save,
    // whose day is 0, lapses here too and so gets its first day.
    if (QX_IsMorrowPurseDate() == PurseDate::Lapsed) QX_RestMorrowPurse();
    if (!isRipe()) return false;
    if (std::exchange(m_lMorrowPurseScore, m_lTodayPurseScore) != m_lTodayPurseScore) save();
    return m_lMorrowPurseScore > 0;
}

PurseDate MorrowPurse_QX_Helper::QX_IsMorrowPurseDate() const {
    const int64_t now = Date_QX_Helper::GetWebTime();
    return now != 0 && calendarDaysBetween(m_lCurrenTime, now) > 1 ? PurseDate::Lapsed : PurseDate::Current;
}

void MorrowPurse_QX_Helper::QX_RestMorrowPurse() {
    m_lMorrowPurseScore = 0;
    m_lTodayTotalScore = 0;
    m_lTodayPurseScore = 0;
    if (const int64_t now = Date_QX_Helper::GetWebTime(); now != 0) m_lCurrenTime = now;
    save();
}
