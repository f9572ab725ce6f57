// The activities that the cost of shots feeds.
#include "activity/ActivityTest.h"
#include "activity/blessbag/Activity_QX_BlessBagHelper.h"
#include "activity/expendback/Activity_QX_ExpendBackHelper.h"
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"

using SpendRebate = ActivityTest;
using BlessBag = ActivityTest;
using Stars = ActivityTest;

// The 500000 spent on March 1 falls before the opening and does not count. Exactly 300000 is not
// enough for tier 0; one coin more is.
TEST_F(SpendRebate, ATierNeedsMoreThanItsThresholdAndTheTotalNeverWraps) {
    Activity_QX_ExpendBackHelper rebate;
    rebate.CheckExpendBack(500000);
    goToMarch(6);
    rebate.CheckExpendBack(300000);
    EXPECT_FALSE(rebate.QX_IsGetActiveTaskPrize());
    rebate.CheckExpendBack(1);
    EXPECT_EQ(rebate.GetExpendBackInfo(0).iStatus, kTierClaimable);
    rebate.SetExpendBackStatus(0, kTierClaimed);

    Activity_QX_ExpendBackHelper restarted;
    // The total already stands at 300001, so a plain 32-bit sum would turn negative. It stops at
    // the maximum instead, and the tier claimed earlier stays claimed.
    restarted.CheckExpendBack(INT32_MAX);
    EXPECT_EQ(restarted.GetExpendScore(), INT32_MAX);
    EXPECT_EQ(restarted.GetExpendBackStatus(0), kTierClaimed);
    EXPECT_EQ(restarted.GetExpendBackStatus(5), kTierClaimable);
}

// The 3000000 pays for one bag at once, but the rest is kept: the next shot of 1 coin earns the
// second bag from it.
TEST_F(BlessBag, AShotEarnsOneBagAtMostAndADayTen) {
    Activity_QX_BlessBagHelper bags;
    bags.CheckBlessBag(3000000);
    EXPECT_EQ(bags.GetTotalBagCount(), 1);
    bags.CheckBlessBag(1);
    bags.ReduceTotalBagCount(1);

    Activity_QX_BlessBagHelper restarted;
    // The total counts bags earned and does not fall when one is opened; GetOpenBagCont has the
    // one still closed.
    EXPECT_EQ(restarted.GetTotalBagCount(), 2);
    EXPECT_EQ(restarted.GetOpenBagCont(), 1);
    for (int shot = 0; shot < 12; ++shot) restarted.CheckBlessBag(restarted.kCoinsPerBag);
    EXPECT_EQ(restarted.GetTotalBagCount(), 10);
    // With ten bags earned the rest is dropped, so nothing is carried into the next day.
    EXPECT_EQ(restarted.GetBlessBagExpendScore(), 0);

    goToMarch(2, "00:00:00");
    restarted.CheckBlessBag(7);
    EXPECT_EQ(restarted.GetBlessBagExpendScore(), 7);
    EXPECT_FALSE(restarted.QX_IsGetActiveTaskPrize());
}

// The bag is earned in the last second of the period and opened in the first second after it.
// ReduceTotalBagCount must still take it, or the bag would stay marked as waiting.
TEST_F(BlessBag, ABagOpenedAfterTheEndIsUsedUp) {
    Activity_QX_BlessBagHelper bags;
    goToMarch(5, "23:59:59");
    bags.CheckBlessBag(bags.kCoinsPerBag);
    skip(1);
    bags.ReduceTotalBagCount(1);
    EXPECT_FALSE(bags.QX_IsGetActiveTaskPrize());
}

// A star costs 200000, so 450000 lights one and leaves 250000, although it would pay for two. Six
// of the seven later shots fill the day, and then the remainder goes to 0.
TEST_F(Stars, SevenLightADayAndEachIsCollectedOnce) {
    goToMarch(6);
    Activity_QX_StarsTimeHelper stars;
    stars.CheckStarsTime(450000);
    EXPECT_EQ(stars.GetExpendScore(), 250000);
    EXPECT_FALSE(stars.collectStar(1));
    EXPECT_TRUE(stars.collectStar(0));
    EXPECT_FALSE(stars.collectStar(0));
    for (int shot = 0; shot < 7; ++shot) stars.CheckStarsTime(stars.kCoinsPerStar);
    EXPECT_EQ(stars.GetExpendScore(), 0);

    goToMarch(7);
    Activity_QX_StarsTimeHelper restarted;
    // The star still reads as claimable under its own day, yet collectStar looks only at today's
    // stars, and so must the prize hint.
    EXPECT_EQ(restarted.GetStarsTimeStatus(0, 6), kTierClaimable);
    EXPECT_FALSE(restarted.collectStar(0));
    EXPECT_FALSE(restarted.QX_IsGetActiveTaskPrize()) << "yesterday's lit star cannot be collected";
    restarted.CheckStarsTime(stars.kCoinsPerStar);
    EXPECT_TRUE(restarted.QX_IsGetActiveTaskPrize());
    EXPECT_TRUE(restarted.collectStar(0));
    EXPECT_EQ(restarted.GetCurrenStars(), 2);
}

// The period began on February 1, so any day in March is far past the seventh. The activity is
// open, but there is no row of stars for such a day, and both calls have to refuse without looking
// one up.
TEST_F(Stars, DaysAfterTheSeventhHaveNone) {
    useCalendar("[0]\nActiveDate_NEW12_1=2027.2.1-2027.3.5\n");
    Activity_QX_StarsTimeHelper stars;
    ASSERT_TRUE(stars.isOpen());
    stars.CheckStarsTime(stars.kCoinsPerStar);
    EXPECT_FALSE(stars.QX_IsGetActiveTaskPrize());
    EXPECT_FALSE(stars.collectStar(0));
}
