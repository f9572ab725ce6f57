// The activities that payments feed.
#include "activity/ActivityTest.h"
#include "activity/everydaypay/Activity_QX_EveryDayPay_QX_Helper.h"
#include "activity/festival/Activity_QX_FestivalHelper.h"
#include "activity/luckyegg/Activity_QX_LuckyEggHelper.h"
#include "activity/payback/Activity_QX_PayBackHelper.h"

using testing::ElementsAre;
using Festival = ActivityTest;
using DailyTopUp = ActivityTest;
using TopUpRebate = ActivityTest;
using LuckyEgg = ActivityTest;

namespace {

// Index 0 is the first day of the period, so March 3 is index 2 in a period that starts on March
// 1.
std::vector<int> daysOf(const Activity_QX_EveryDayPay_QX_Helper& model) {
    std::vector<int> days;
    for (int day = 0; day < model.kDays; ++day) days.push_back(model.GetStatus(day));
    return days;
}

}  // namespace

TEST_F(Festival, FreeScoreComesOnceADayAndTheScoreLastsThePeriod) {
    Activity_QX_FestivalHelper festival;
    ASSERT_TRUE(festival.IsGetFreeFestivalScore());
    festival.AddFestivalScore(10);
    // Adding the score does not mark the day as used; this call does, and the mark has to be saved
    // for the next helper to refuse.
    festival.SetGetTime();
    festival.AddFestivalScore(-2);

    Activity_QX_FestivalHelper restarted;
    EXPECT_FALSE(restarted.IsGetFreeFestivalScore());
    // Without the server time the answer must stay no, otherwise going offline would give the free
    // score again.
    loseServerTime();
    EXPECT_FALSE(restarted.IsGetFreeFestivalScore());
    goToMarch(2, "00:00:00");
    EXPECT_TRUE(restarted.IsGetFreeFestivalScore());
    EXPECT_EQ(restarted.GetFestivalScore(), 8);

    goToMarch(21);
    // The call reports that it began a new period. The fresh helper after it reads 0, so the reset
    // reached the save and not just this object.
    EXPECT_TRUE(restarted.QX_CheckActiveInit());
    EXPECT_EQ(Activity_QX_FestivalHelper().GetFestivalScore(), 0);
}

// No Init follows the change of date, so the payment itself has to move the days on before it
// marks one. Otherwise it would be booked on March 1, the last day this helper knew.
TEST_F(DailyTopUp, APaymentJustAfterMidnightCountsForTheNewDay) {
    Activity_QX_EveryDayPay_QX_Helper topUp;
    topUp.Init();
    goToMarch(3, "00:00:01");
    topUp.ActivityEveryPayMoney();

    Activity_QX_EveryDayPay_QX_Helper restarted;
    EXPECT_THAT(daysOf(restarted), ElementsAre(kPayDayMissed, kPayDayMissed, kPayDayPaid, kPayDayFuture, kPayDayFuture));
    EXPECT_EQ(restarted.takeDayPrize(0), std::nullopt);
    EXPECT_EQ(restarted.takeDayPrize(2), (SeaPrizeInfo{kPrizeLotteryTicket, 20}));
    EXPECT_EQ(restarted.takeDayPrize(2), std::nullopt);
    EXPECT_FALSE(restarted.QX_IsGetActiveTaskPrize());
}

// March 2 is left out, which makes index 1 the one day to make good. No day prize is taken in this
// test, so the big prize depends on the days being paid and not on their prizes being claimed.
TEST_F(DailyTopUp, TheBigPrizeNeedsAllFiveDaysAndIsTakenOnce) {
    Activity_QX_EveryDayPay_QX_Helper topUp;
    for (int day : {1, 3, 4, 5}) {
        goToMarch(day);
        topUp.ActivityEveryPayMoney();
    }
    EXPECT_EQ(topUp.takeBigPrize(), std::nullopt);

    Activity_QX_EveryDayPay_QX_Helper restarted;
    ASSERT_EQ(restarted.GetSaveIndex(), 1);
    restarted.SetStatus(1, kPayDayPaid);
    EXPECT_EQ(restarted.takeBigPrize(), (SeaPrizeInfo{99, 1}));
    EXPECT_EQ(restarted.takeBigPrize(), std::nullopt);

    // A new period starts here and clears both the paid days and the claimed big prize.
    goToMarch(13);
    restarted.Init();
    EXPECT_THAT(daysOf(restarted), ElementsAre(kPayDayToday, kPayDayFuture, kPayDayFuture, kPayDayFuture, kPayDayFuture));
    EXPECT_EQ(restarted.GetBigPrizeStatus(), kTierPending);
}

// The 500 paid on March 1 comes before the opening and does not count; with it, the next 9 would
// already unlock tier 1. That tier opens at 10, reached by the payment of 1.
TEST_F(TopUpRebate, MoneyPaidWhileOpenUnlocksEachTierOnce) {
    Activity_QX_PayBackHelper rebate;
    rebate.PayMoney(500);
    goToMarch(6);
    rebate.PayMoney(9);
    EXPECT_EQ(rebate.takePrize(1), std::nullopt);
    EXPECT_EQ(rebate.takePrize(0), (SeaPrizeInfo{kPrizeCoins3, 3000}));
    rebate.PayMoney(1);

    Activity_QX_PayBackHelper restarted;
    EXPECT_EQ(restarted.takePrize(0), std::nullopt);
    EXPECT_EQ(restarted.takePrize(1), (SeaPrizeInfo{kPrizeSubmarine0, 1}));
    // The total is 10, so 40 more lead to the next tier at 50.
    EXPECT_EQ(restarted.GetActiveTaskUnDoneNum(), 40);

    goToMarch(18);
    restarted.PayMoney(3);
    EXPECT_EQ(restarted.GetMoney(), 3);
    EXPECT_TRUE(restarted.takePrize(0));
}

// The amount paid picks the egg: 68 is egg 2 and 12 is egg 0, while 6 belongs to none and gives
// -1. The same pack gives -1 again on the same day.
TEST_F(LuckyEgg, EachPackUnlocksItsEggOnceADayAndPaybackFollowsTheOrderOfSmashing) {
    Activity_QX_LuckyEggHelper eggs;
    EXPECT_EQ(eggs.OnPaySuccess(6), -1);
    EXPECT_EQ(eggs.OnPaySuccess(68), 2);
    EXPECT_EQ(eggs.OnPaySuccess(68), -1);
    EXPECT_EQ(eggs.OnPaySuccess(12), 0);

    loseServerTime();
    Activity_QX_LuckyEggHelper restarted;
    // Egg 1 was never paid for, so smashing it yields 0 and must not count as the first smash.
    EXPECT_EQ(restarted.QX_SmashEgg(1), 0);
    EXPECT_THAT(restarted.QX_SmashEgg(2), testing::AnyOf(13200, 15599, 15600, 18000, 24000, 36000, 60000, 108000));
    EXPECT_EQ(restarted.QX_SmashEgg(2), 0);
    EXPECT_EQ(restarted.shownPayback().lowest, 30000);

    goToMarch(2, "00:00:01");
    EXPECT_EQ(restarted.OnPaySuccess(68), 2);
    // The payment just before has already begun the new day, so nothing is left to reset. A second
    // reset here would wipe the egg just paid for. Egg 0, paid yesterday but never smashed, is
    // lost.
    EXPECT_FALSE(restarted.QX_CheckActiveInit());
    EXPECT_EQ(restarted.GetSmashInfo(0), kTierPending);
    EXPECT_EQ(restarted.GetSmashEggCount(), 0);
}
