// Lucky eggs: each day three coin packs unlock an egg each, and a smashed egg pays a random amount of coins back.
#pragma once

#include <array>

#include "activity/common/ActivityModel.h"
#include "activity/common/Tiers.h"

struct EggPayback {
    int lowest;
    int highest;
};

class Activity_QX_LuckyEggHelper : public ActivityModel {
public:
    // The price in yuan of the coin pack that unlocks each egg.
    static constexpr std::array<int, 3> kEggPrices{12, 25, 68};

    static Activity_QX_LuckyEggHelper* share();
    Activity_QX_LuckyEggHelper();

    bool QX_CheckActiveInit() override;

    // A coin pack was bought: the egg that it unlocked, or -1.
    int OnPaySuccess(int yuan);
    // The coins for the caller to credit; 0 for an egg that is locked or already smashed.
    int QX_SmashEgg(int egg);

    int GetSmashEggCount() const { return m_iSmashCount; }
    // A TierStatus.
    int GetSmashInfo(int egg) const { return rowOr(m_iSmashInfo, egg, kTierPending); }
    // What the page promises for the next egg.
    EggPayback shownPayback() const;

    bool QX_IsGetActiveTaskPrize() override { return anyClaimable(m_iSmashInfo); }

private:
    void describe(SaveFields& f) override;

    int m_iSmashCount = 0;
    std::array<int, kEggPrices.size()> m_iSmashInfo{};
    uint32_t m_lDateInfo = 0;
};
