/*
 * Tracks the payment status of each day and of the big prize through one period. The calendar
 * moves rows through followDays, while payments and claims move single rows. Init joins the period
 * check, followDays and a save, and runs before decisions that depend on today.
 */
#include "activity/everydaypay/Activity_QX_EveryDayPay_QX_Helper.h"

Activity_QX_EveryDayPay_QX_Helper* Activity_QX_EveryDayPay_QX_Helper::share() {
    static auto* instance = new Activity_QX_EveryDayPay_QX_Helper;
    return instance;
}

Activity_QX_EveryDayPay_QX_Helper::Activity_QX_EveryDayPay_QX_Helper() : PeriodModel(kActivityEveryDayPay, "EveryDayPay") {
    followDays();
    load();
    // With no missed day the search gives -1, which becomes day 0.
    m_saveIndex = std::max(firstRowWith(m_ActivityDayStatus, kPayDayMissed), 0);
}

void Activity_QX_EveryDayPay_QX_Helper::describe(SaveFields& f) {
    f.numbered("m_ActivityDayStatus", m_ActivityDayStatus, {kPayDayFuture, kPayDayPaid});
    f("m_BigPrizeStatus", m_BigPrizeStatus, kTierStatusRange);
}

void Activity_QX_EveryDayPay_QX_Helper::beginPeriod() {
    m_ActivityDayStatus = {};
    m_BigPrizeStatus = kTierPending;
    followDays();
}

void Activity_QX_EveryDayPay_QX_Helper::followDays() {
    if (!isOpen()) return;
    const int today = GetActivityTheDay();
    bool allPaid = true;
    // Rows up to today that are paid or taken stay as they are. On day 2, a stored future, paid,
    // future becomes missed, paid, today.
    for (int day = 0; day < kDays; ++day) {
        int& status = m_ActivityDayStatus[day];
        if (day > today) {
            status = kPayDayFuture;
        } else if (status == kPayDayFuture || status == kPayDayToday) {
            status = day == today ? kPayDayToday : kPayDayMissed;
        }
        allPaid = allPaid && (status == kPayDayPaid || status == kPayDayTaken);
    }
    const bool earned = allPaid && today == kDays - 1;
    // The maximum keeps a claimed prize (2) from falling back to claimable (1) when this runs
    // again.
    m_BigPrizeStatus = earned ? std::max<int>(m_BigPrizeStatus, kTierClaimable) : kTierPending;
}

void Activity_QX_EveryDayPay_QX_Helper::Init() {
    QX_CheckActiveInit();
    if (!isOpen()) return;
    followDays();
    save();
}

void Activity_QX_EveryDayPay_QX_Helper::ActivityEveryPayMoney() {
    Init();
    // Only an unpaid today moves, so a second payment on the same day changes no status.
    if (isOpen()) advanceStatus(m_ActivityDayStatus, GetActivityTheDay(), kPayDayToday, kPayDayPaid);
}

void Activity_QX_EveryDayPay_QX_Helper::SetBigPrizeStatus(int status) {
    QX_CheckActiveInit();
    m_BigPrizeStatus = status;
    save();
}

std::optional<SeaPrizeInfo> Activity_QX_EveryDayPay_QX_Helper::takeDayPrize(int day) {
    // Fails for a row that does not exist too, so the lookup below is not reached with such a day.
    if (!advanceStatus(m_ActivityDayStatus, day, kPayDayPaid, kPayDayTaken)) return std::nullopt;
    return g_EveryDayPrizeInfo[day];
}

std::optional<SeaPrizeInfo> Activity_QX_EveryDayPay_QX_Helper::takeBigPrize() {
    Init();
    if (m_BigPrizeStatus != kTierClaimable) return std::nullopt;
    SetBigPrizeStatus(kTierClaimed);
    return SeaPrizeInfo{kBigPrizeType, 1};
}

bool Activity_QX_EveryDayPay_QX_Helper::QX_IsGetActiveTaskPrize() {
    Init();
    return firstRowWith(m_ActivityDayStatus, kPayDayPaid) >= 0 || m_BigPrizeStatus == kTierClaimable;
}

int Activity_QX_EveryDayPay_QX_Helper::GetActiveTaskUnDoneNum() { return GetStatus(GetActivityTheDay()) == kPayDayToday ? 0 : -1; }
