// The fish sign-in: seven steps with a prize each, of which the player signs one a day.
#pragma once

#include <array>
#include <optional>

#include "activity/common/PeriodModel.h"
#include "lobby/prize/PrizeType.h"

struct FishSignPrizeInfo {
    int type;
    int count;
    int iStatus = kTierPending;
};

inline constexpr std::array<FishSignPrizeInfo, 7> g_FishSignPrizeInfo{{
    {kPrizeCoins3, 1000},
    {kPrizeDrill0, 1},
    {kPrizeLotteryTicket, 10},
    {kPrizeDrill1, 1},
    {kPrizeSkillBag, 5},
    {kPrizeSubmarine0, 1},
    {kPrizeDrill2, 1},
}};

class Activity_QX_FishSignHelper : public PeriodModel {
public:
    static Activity_QX_FishSignHelper* share();
    Activity_QX_FishSignHelper();

    // Whether the server time is known and the player has not signed today.
    bool CheckFishSign() const { return isAnotherServerDay(m_lFishSignTime); }
    // The same, and a step is left to sign.
    bool canSign() const;
    // Signs the next step, if the player can.
    bool sign();
    void SetFishSignTime();

    // A TierStatus.
    int GetFishSignStatus(int step) const { return rowOrFirst(m_statuses, step); }
    void SetFishSignStatus(int step, int status) { storeStatus(m_statuses, step, status); }
    FishSignPrizeInfo GetFishSignPrizeInfo(int step) const;
    int signedSteps() const;
    // The first step with a prize to take, else the last one taken, else 0.
    int shownStep() const;
    // Marks the first prize that waits as taken and gives its step.
    std::optional<int> takePrize();

    bool QX_IsGetActiveTaskPrize() override { return anyClaimable(m_statuses) || canSign(); }
    int GetActiveTaskUnDoneNum() override;

private:
    void describe(SaveFields& f) override;
    void beginPeriod() override;

    uint32_t m_lFishSignTime = 0;
    std::array<int, g_FishSignPrizeInfo.size()> m_statuses{};
};
