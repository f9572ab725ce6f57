// The top-up rebate: the money paid during the period adds up, and seven tiers of it each unlock a prize.
#pragma once

#include <array>
#include <optional>

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

struct PayBackPrizeInfo {
    int money;  // Yuan that reach the tier.
    int type;
    int count;
};

inline constexpr std::array<PayBackPrizeInfo, 7> g_Activity_QX_PayBackPrizeInfo{{
    {3, kPrizeCoins3, 3000},
    {10, kPrizeSubmarine0, 1},
    {50, kPrizeCoins3, 63000},
    {100, kPrizeDrill2, 1},
    {300, kPrizeSubmarine1, 1},
    {600, kPrizeCoins3, 1063000},
    {2000, kPrizeCoins3, 5000000},
}};

class Activity_QX_PayBackHelper : public PeriodModel {
public:
    static Activity_QX_PayBackHelper* share();
    Activity_QX_PayBackHelper();

    void PayMoney(int yuan);
    // Makes the tiers that the money has reached claimable.
    void Init();
    // Paid in the running period; 0 while closed.
    int GetMoney() const;

    // A TierStatus.
    int GetStatus(int tier) const { return rowOr(m_ActivityDayStatus, tier, kTierPending); }
    void SetStatus(int tier, int status) { storeStatus(m_ActivityDayStatus, tier, status); }
    // Marks a tier as taken and gives what to ask the server for; nothing when it cannot be taken.
    std::optional<SeaPrizeInfo> takePrize(int tier);

    PayBackPrizeInfo GetActivity_QX_PayBackPrize(int tier) const {
        return rowOrFirst(g_Activity_QX_PayBackPrizeInfo, tier);
    }

    bool QX_IsGetActiveTaskPrize() override;
    int GetActiveTaskUnDoneNum() override;

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;

    std::array<int, g_Activity_QX_PayBackPrizeInfo.size()> m_ActivityDayStatus{};
    int m_iMoney = 0;
};
