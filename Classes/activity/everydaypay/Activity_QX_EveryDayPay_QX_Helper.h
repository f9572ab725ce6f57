// The daily top-up: five days, each with a prize for paying anything on that day. A missed day can be made up, and
// five paid days earn a big prize on the last.
#pragma once

#include <array>
#include <optional>

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

enum ActivityStatus : int {
    kPayDayFuture = 0,
    kPayDayToday = 1,  // Not paid yet.
    kPayDayTaken = 2,
    kPayDayMissed = 3,
    kPayDayPaid = 4,  // The prize can be taken.
};

// The last row belongs to no day.
inline constexpr std::array<SeaPrizeInfo, 6> g_EveryDayPrizeInfo{{
    {kPrizeCoins3, 50000},
    {kPrizeDrill1, 1},
    {kPrizeLotteryTicket, 20},
    {kPrizeBoxBomb0, 1},
    {kPrizeSkillBag, 15},
    {kPrizeCoins3, 6000},
}};

class Activity_QX_EveryDayPay_QX_Helper : public PeriodModel {
public:
    static constexpr int kDays = 5;
    // The big prize is claimed under a type of its own, which stands for three lines.
    static constexpr int kBigPrizeType = 99;
    static constexpr std::array<SeaPrizeInfo, 3> kBigPrize{
        {{kPrizeCoins3, 100000}, {kPrizeDrill2, 1}, {kPrizeSkillBag, 20}}};

    static Activity_QX_EveryDayPay_QX_Helper* share();
    Activity_QX_EveryDayPay_QX_Helper();

    // Brings the days and the big prize up to today.
    void Init();
    // The player has paid for something.
    void ActivityEveryPayMoney();

    int GetStatus(int day) const { return rowOr(m_ActivityDayStatus, day, kPayDayToday); }
    void SetStatus(int day, ActivityStatus status) { storeStatus(m_ActivityDayStatus, day, status); }
    // A TierStatus.
    int GetBigPrizeStatus() const { return m_BigPrizeStatus; }
    void SetBigPrizeStatus(int status);

    // The day that the next make-up payment fills.
    int GetSaveIndex() const { return m_saveIndex; }
    void SetSaveIndex(int day) { m_saveIndex = day; }

    // Mark a prize as taken and give what to ask the server for; nothing when it cannot be taken.
    std::optional<SeaPrizeInfo> takeDayPrize(int day);
    std::optional<SeaPrizeInfo> takeBigPrize();

    SeaPrizeInfo GetEveryDayPrizeInfo(int day) const { return rowOrFirst(g_EveryDayPrizeInfo, day); }

    bool QX_IsGetActiveTaskPrize() override;
    int GetActiveTaskUnDoneNum() override;

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;
    void followDays();

    std::array<int, kDays> m_ActivityDayStatus{};
    int m_BigPrizeStatus = kTierPending;
    int m_saveIndex = 0;
};
