// The three counters that reward shooting with a small game.
#include "activity/ActivityTest.h"
#include "activity/goldfinger/GoldFingerHelper.h"
#include "activity/scratch/ScratchHelper.h"
#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/notify/Notification_QX_Center.h"

using GoldFinger = ActivityTest;
using Scratch = ActivityTest;
using WishDragon = ActivityTest;

namespace {

// The shots add to those the counter already holds, and only the state after the last one is
// returned.
bool offersWheelAfter(GoldFingerHelper& counter, int shots) {
    for (int shot = 0; shot < shots; ++shot) counter.SetShootTimes();
    return counter.IsShowGoldFinger();
}

// Returns how many single shots it took, or -1 if 9999 of them bring no ball, which is how a test
// sees that the day's balls are used up.
int shotsToNextBall(Wish_QX_DragonHelper& dragon) {
    const int balls = dragon.GetWish_QX_DragonCount();
    for (int shots = 1; shots < 10000; ++shots) {
        dragon.CheckAddShotCount(1);
        if (dragon.GetWish_QX_DragonCount() > balls) return shots;
    }
    return -1;
}

}  // namespace

// The limit must be passed, not just reached: the first wheel comes with shot 1001, and the second
// with shot 2001 of a count that starts again.
TEST_F(GoldFinger, EachWheelOfADayNeedsAThousandShotsMore) {
    GoldFingerHelper counter;
    EXPECT_FALSE(offersWheelAfter(counter, 1000));
    EXPECT_TRUE(offersWheelAfter(counter, 1));
    counter.SetShowTimes();
    // SetShowTimes raises the limit for the next wheel and this call starts the count again; the
    // 2000 shots after it are still one too few.
    counter.InitShootTimes();
    EXPECT_FALSE(offersWheelAfter(counter, 2000));

    loseServerTime();
    // The 2000 shots come back from the save, so a single shot completes them even without the
    // server time.
    GoldFingerHelper offline;
    EXPECT_FALSE(offline.IsShowGoldFinger());
    EXPECT_TRUE(offersWheelAfter(offline, 1));

    goToMarch(2);
    GoldFingerHelper nextDay;
    EXPECT_FALSE(offersWheelAfter(nextDay, 1000));
    EXPECT_TRUE(offersWheelAfter(nextDay, 1));
}

TEST_F(GoldFinger, TheRicherThePlayerTheRarerTheDoubling) {
    const std::pair<int64_t, double> percents[] = {{49999, 15}, {50000, 7.5}, {500000, 3}, {1000000, 1.5}, {20000000, 0}};
    for (const auto& [score, percent] : percents) {
        auto sectors = sharesOf([&] { return GoldFingerHelper::share()->GetGoldFingerReasult(score); });
        // The tolerance is a fifth of the expected share, so at 20000000, where the share is 0,
        // not one draw may land on the doubling sector.
        EXPECT_NEAR(sectors[GoldFingerHelper::kDoubleSector], percent, percent / 5) << score;
    }
}

// The first card needs 2001 calls and the later ones 2000, hence the different start of the loop.
// Every round builds a new helper on a later day, so the number of cards played, which picks the
// prize, comes from the save.
TEST_F(Scratch, ACardComesEveryTwoThousandShotsWithTheChannelsPrizes) {
    const auto& prizes = Server_QX_Config::share()->QX_GetChannelCfg().iScratchPrize;
    for (int card = 0; card < 4; ++card) {
        ScratchHelper counter;
        for (int shot = card == 0 ? 0 : 1; shot < 2000; ++shot) counter.SetShootCounts();
        EXPECT_FALSE(counter.IsShowScratchDlg());
        counter.SetShootCounts();
        EXPECT_TRUE(counter.IsShowScratchDlg());
        EXPECT_EQ(counter.GetScratchPrize(), prizes[card]);
        counter.SetPlayTimes();
        goToMarch(card + 2);
    }
    // After the four fixed prizes the draw is random, but only between the last two.
    const ScratchHelper counter;
    EXPECT_THAT(sharesOf([&] { return counter.GetScratchPrize(); }),
                testing::UnorderedElementsAre(testing::Key(prizes[2]), testing::Key(prizes[3])));
}

TEST_F(WishDragon, SevenBallsADayEachAThousandShotsFurther) {
    Wish_QX_DragonHelper dragon;
    std::vector<int> shownAt;
    Notification_QX_Center::share()->addObserver(&dragon, "ShowDragonBall",
                                                 [&] { shownAt.push_back(dragon.GetShotCount()); });
    EXPECT_EQ(shotsToNextBall(dragon), 1300);
    // The ball is announced at every shot from 300 to 1300, both included, which makes 1001 calls.
    ASSERT_EQ(shownAt.size(), 1001u);
    EXPECT_EQ(shownAt.back(), 1300);
    // Each ball is reached in one jump: ball 2 takes 2300 shots and ball 7 takes 7300. After the
    // seventh, no number of shots brings another that day.
    for (int ball = 2; ball <= 7; ++ball) dragon.CheckAddShotCount(300 + 1000 * ball);
    dragon.GetPrize(0);

    loseServerTime();
    Wish_QX_DragonHelper restarted;
    EXPECT_EQ(shotsToNextBall(restarted), -1);
    EXPECT_EQ(restarted.GetStartPos(), 1);
}

// The date goes from day 366 of one year to day 1 of the next, so a later day has a smaller
// number. The shot after midnight leaves the ball in place; only InitShotCount, which begins a new
// stay, clears the balls and the prizes taken.
TEST_F(WishDragon, ANewDayBeginsWithTheNextStayEvenAfterALeapYear) {
    goTo("2028-12-31 23:00:00");
    Wish_QX_DragonHelper dragon;
    dragon.CheckAddShotCount(1300);
    dragon.GetPrize(3);
    dragon.CheckAddShotCount(1);
    goTo("2029-01-01 01:00:00");
    dragon.CheckAddShotCount(1);
    EXPECT_EQ(dragon.GetWish_QX_DragonCount(), 1);
    dragon.InitShotCount();
    dragon.CheckAddShotCount(1);
    EXPECT_EQ(dragon.GetWish_QX_DragonCount(), 0);
    EXPECT_EQ(dragon.GetPrizeStatusByID(3), 0);
}

TEST_F(WishDragon, ATakenPrizeLeavesTheDraw) {
    Wish_QX_DragonHelper dragon;
    EXPECT_NEAR(sharesOf([&] { return dragon.GetLotteryResule(kWishProps); })[7], 95.6, 1);
    std::set<int> won;
    // There are as many draws as prizes, so the set reaches full size only if no prize is drawn
    // twice.
    for (int wish = 0; wish < dragon.kPrizes; ++wish) {
        const int prize = dragon.GetLotteryResule(kWishCoins);
        dragon.GetPrize(prize);
        won.insert(prize);
    }
    EXPECT_EQ(std::ssize(won), dragon.kPrizes);
}
