// The spend rebate: the coins spent on shots during the period add up, and six tiers of them each unlock a prize.
#pragma once

#include <array>

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

struct ExpendBackInfo {
    int64_t threshold;  // The tier needs more coins than this.
    int type;
    int count;
    int iStatus = kTierPending;
};

inline constexpr std::array<ExpendBackInfo, 6> g_ExpendBackInfo{{
    {300000, kPrizeLotteryTicket, 20},
    {1000000, kPrizeDrill1, 1},
    {5000000, kPrizeCoins3, 500000},
    {10000000, kPrizeBoxBomb3, 1},
    {30000000, kPrizeDrill3, 1},
    {98000000, kPrizeCoins3, 5000000},
}};

class Activity_QX_ExpendBackHelper : public PeriodModel {
public:
    static Activity_QX_ExpendBackHelper* share();
    Activity_QX_ExpendBackHelper();

    // Counts the cost of a shot.
    void CheckExpendBack(int coins);
    int GetExpendScore() const { return m_iExpendScore; }

    // A TierStatus.
    int GetExpendBackStatus(int tier) const { return rowOr(m_statuses, tier, kTierPending); }
    void SetExpendBackStatus(int tier, int status) { storeStatus(m_statuses, tier, status); }
    // The tier with its present status; tier 0 for one that does not exist.
    ExpendBackInfo GetExpendBackInfo(int tier) const;

    bool QX_IsGetActiveTaskPrize() override { return anyClaimable(m_statuses); }
    int GetActiveTaskUnDoneNum() override;

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;

    int m_iExpendScore = 0;
    std::array<int, g_ExpendBackInfo.size()> m_statuses{};
};
