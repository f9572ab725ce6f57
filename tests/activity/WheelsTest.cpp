// The activities that are games of chance.
#include "activity/ActivityTest.h"
#include "activity/crazypan/Activity_QX_CrazyPanHelper.h"
#include "activity/sealottery/Activity_QX_SeaLotteryHelper.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPanHelper.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"

using testing::ElementsAre;
using testing::Key;
using CrazyWheel = ActivityTest;
using PrizeWheel = ActivityTest;
using SeaLottery = ActivityTest;

// The free spin is spent before the bought ones, and the counts live outside the helper object,
// since a second one sees what the first did. 1 free and 2 bought make 3; the first spin leaves 2
// bought and the second leaves 1. A new day adds one free spin, and the one left unused on the 7th
// is not added again, so the 9th also reads 2.
TEST_F(CrazyWheel, TheDailySpinGoesFirstAndDoesNotPileUp) {
    goToMarch(6);
    Activity_QX_CrazyPanHelper wheel;
    EXPECT_EQ(wheel.GetRemainTimes_CrazyPanAll(), 1);
    wheel.AddRemainTimes_CrazyPan(2);
    wheel.StartOneCrazyPan();

    Activity_QX_CrazyPanHelper restarted;
    EXPECT_EQ(restarted.GetRemainTimes_CrazyPanFree(), 0);
    restarted.StartOneCrazyPan();
    loseServerTime();
    EXPECT_EQ(restarted.GetRemainTimes_CrazyPanAll(), 1);
    for (int day : {7, 9}) {
        goToMarch(day);
        EXPECT_EQ(restarted.GetRemainTimes_CrazyPanAll(), 2);
    }
    goToMarch(18);
    EXPECT_EQ(restarted.GetRemainTimes_CrazyPanAll(), 1);
}

TEST_F(CrazyWheel, OnlyABoughtSpinOfAPlayerWhoIsNotRichWinsAShareOfTheCoins) {
    // Gives the shares by sector in sector order; the matchers below compare just the keys, that
    // is, which sectors come up at all.
    const auto sectors = [](bool free, int64_t score) {
        return sharesOf([=] { return Activity_QX_CrazyPanHelper::share()->GetCrazyPanReasult(free, score); });
    };
    EXPECT_THAT(sectors(true, 0), ElementsAre(Key(2), Key(3), Key(4), Key(6), Key(7)));
    // The limit counts as rich: at 50,000,000 sector 1 is gone, while one coin less still gives it
    // a share of about 10.
    EXPECT_THAT(sectors(false, 50000000), ElementsAre(Key(2), Key(3), Key(4), Key(6), Key(7), Key(8)));
    EXPECT_NEAR(sectors(false, 49999999)[1], 10, 1);
}

TEST_F(PrizeWheel, TheStakeTriplesForSevenSpinsAPeriod) {
    int64_t stake = 30000;
    for (int spin = 0; spin < 7; ++spin, stake *= 3) {
        // A new helper for each spin shows that the stake comes from stored state, not from the
        // object. The stakes run 30,000, 90,000, 270,000 and so on up to 21,870,000 for the
        // seventh.
        Activity_QX_ZhuanPanHelper wheel;
        EXPECT_EQ(wheel.GetZhuanPanNeedScore(), stake);
        EXPECT_EQ(wheel.GetZhuanPanReward(7), 9 * stake);
        wheel.StartOneZhuanPan();
    }
    loseServerTime();
    Activity_QX_ZhuanPanHelper wheel;
    // An eighth spin must leave the count at 0 rather than push it below.
    wheel.StartOneZhuanPan();
    EXPECT_EQ(wheel.QX_GetRemainTimes(), 0);
    EXPECT_EQ(wheel.GetZhuanPanNeedScore(), 0);
    goToMarch(13);
    wheel.QX_CheckActiveInit();
    EXPECT_EQ(wheel.QX_GetRemainTimes(), 7);
}

TEST_F(PrizeWheel, PayingOpensTheBetterSectors) {
    // Each pair sits at the edge of a step: 1 to 100 paid reaches sector 5, 101 reaches 6, 301
    // reaches 7 and 1001 reaches 8. A negative amount reaches 8 as well.
    const std::pair<int, int> bestSectors[] = {{0, 4},   {1, 5},    {100, 5},  {101, 6},
                                               {301, 7}, {1000, 7}, {1001, 8}, {-1, 8}};
    for (const auto& [paid, best] : bestSectors) {
        const auto shares = sharesOf([&] { return Activity_QX_ZhuanPanHelper::share()->GetZhuanPanReasult(paid); });
        EXPECT_EQ(shares.begin()->first, 1);
        EXPECT_EQ(shares.rbegin()->first, best) << paid;
    }
}

TEST_F(SeaLottery, ADrawCostsItsTicketsAndGivesCoinsWhileRScoreStillDrops) {
    auto* props = SkillPropHelper::share();
    const auto* lottery = Activity_QX_SeaLotteryHelper::share();
    // Adding the difference sets the count to 59 whatever was held before. Grade 1 then takes 50
    // and leaves 9, and the refused grade 2 before it must have taken nothing.
    props->AddProp(Prop_SeaLottery, 59 - props->GetPropCount(Prop_SeaLottery));
    EXPECT_TRUE(hub().QX_IsGetActiveTaskPrize(kActivitySeaLottery));
    EXPECT_FALSE(lottery->payForDraw(2));
    EXPECT_TRUE(lottery->payForDraw(1));
    EXPECT_EQ(props->GetPropCount(Prop_SeaLottery), 9);
    EXPECT_FALSE(hub().QX_IsGetActiveTaskPrize(kActivitySeaLottery));

    ASSERT_GT(Exchange_QX_Helper::share()->getRate(50), 0);
    auto results = sharesOf([&] { return lottery->getLotteryResult(0); });
    EXPECT_FALSE(results.contains(0));
    EXPECT_NEAR(results[1] + results[2] + results[3], 80, 1);
}
