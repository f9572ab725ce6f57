// The purse, the time bags and rewards, relief coins, the experience box and return points.
#include "ModelTest.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/reward/Box_QX_Helper.h"
#include "model/reward/FirstAidHelper.h"
#include "model/reward/MorrowPurse_QX_Helper.h"
#include "model/reward/ReturnPointHelper.h"
#include "model/reward/TimeBagHelper.h"
#include "model/reward/TimeReward_QX_Helper.h"

namespace {

using RewardTest = ModelTest;

TEST_F(RewardTest, ThePursesShareDependsOnVipLevelAndFilling) {
    const struct {
        int paid, before, spent, after;
    } cases[]{{0, 0, 10, 3}, {1, 0, 25, 14}, {30, 0, 25, 4}, {30, 9999, 500, 10001}, {30, 10000, 999, 10000}};
    // The share shrinks with the level and with the filling: of 25 spent, level 1 keeps 14 and
    // level 2 keeps 4. At 9999 a spending of 500 still adds 2 and ends above 10000, but from 10000
    // on 999 adds nothing.
    for (const auto& c : cases) {
        givenPaid(c.paid);
        givenSave("MorrowPurse.dat", formatText(R"({"m_lTodayPurseScore":%d})", c.before));
        MorrowPurse_QX_Helper().QX_AddTodayTotalScore(c.spent);
        EXPECT_EQ(MorrowPurse_QX_Helper().QX_GetTodayPurseScore(), c.after);
    }
}

TEST_F(RewardTest, ThePurseCanBeCollectedOnlyOnTheNextDay) {
    // 2028 is a leap year, so the 31st is day 366 and the day after it starts a new count.
    // Comparing days must hold across both.
    goTo("2028-12-30 10:00:00");
    MorrowPurse_QX_Helper purse;
    EXPECT_FALSE(purse.QX_IsGetMorrowPurseScore());
    loseServerTime();
    // Spending without server time is not lost: these 100 are the 30 coins that can be collected
    // on the next day.
    purse.QX_AddTodayTotalScore(100);
    EXPECT_FALSE(purse.QX_IsGetMorrowPurseScore());
    regainServerTime();
    EXPECT_FALSE(purse.QX_IsGetMorrowPurseScore());

    goTo("2028-12-31 23:59:59");
    EXPECT_TRUE(MorrowPurse_QX_Helper().QX_IsGetMorrowPurseScore());
    EXPECT_EQ(MorrowPurse_QX_Helper().QX_GetMorrowPurseScore(), 30);
    // What was not collected on the next day lapses.
    goTo("2029-01-01 00:00:00");
    EXPECT_FALSE(MorrowPurse_QX_Helper().QX_IsGetMorrowPurseScore());
    EXPECT_EQ(MorrowPurse_QX_Helper().QX_GetMorrowPurseScore(), 0);
}

TEST_F(RewardTest, EightTimeBagsADayAndTheFirstAfterMidnightCounts) {
    TimeBagHelper bags;
    // The ninth call is one too many and must leave the count at eight.
    for (int bag = 0; bag < 9; ++bag) bags.QX_SaveGetBagTimes();
    EXPECT_EQ(bags.QX_GetRewardStatu(), TimeBagStatus::AllTaken);
    EXPECT_EQ(bags.QX_GetCurrentBagScore() + bags.QX_GetCurrentGetTime(), 0);

    loseServerTime();
    EXPECT_EQ(bags.QX_GetRewardStatu(), TimeBagStatus::NoServerTime);
    // Despite its name this counts the bags already taken: 8 here, and 1 after the first bag of
    // the next day.
    EXPECT_EQ(TimeBagHelper().QX_GetRemainTimes(), 8);

    goTo("2027-03-02 00:00:00");
    // The same helper lives on past midnight, so it has to notice the new day before it counts, or
    // this bag would be refused as a ninth.
    bags.QX_SaveGetBagTimes();
    EXPECT_EQ(TimeBagHelper().QX_GetCurrentBagScore(), Server_QX_Config::sharedCfg()->newRewardScore[1]);
    EXPECT_EQ(TimeBagHelper().QX_GetRemainTimes(), 1);
}

TEST_F(RewardTest, ATimeRewardIsClaimedInItsWindowOnceADay) {
    using enum TimeRewardStatus;
    const auto firstWindowsAt = [](const char* time) {
        goTo(time);
        const TimeReward_QX_Helper rewards;
        return std::array{rewards.GetTime_QX_Rewardstatu(0), rewards.GetTime_QX_Rewardstatu(1),
                          rewards.GetTime_QX_Rewardstatu(2)};
    };
    EXPECT_EQ(firstWindowsAt("2027-03-01 10:00:00"), (std::array{Missed, Claimable, Later}));
    TimeReward_QX_Helper().GetReward(1);
    // Half an hour after midnight the states of the day before still stand, with its claim. By
    // 09:00 the new day has begun and the same window is open again.
    EXPECT_EQ(firstWindowsAt("2027-03-02 00:30:00"), (std::array{Missed, Claimed, Missed}));
    EXPECT_EQ(firstWindowsAt("2027-03-02 09:00:00"), (std::array{Missed, Claimable, Later}));
    goTo("2027-03-02 23:30:00");
    // 27000 seconds are seven and a half hours, from 23:30 to 07:00.
    EXPECT_EQ(TimeReward_QX_Helper::GetRemainTime(0), 27000);
    loseServerTime();
    EXPECT_EQ(TimeReward_QX_Helper().GetTime_QX_Rewardstatu(0), NoServerTime);
}

TEST_F(RewardTest, ReliefComesThreeTimesPerServerDay) {
    const auto claim = [] {
        // Starts at -1 to show that receive writes the coins even when it refuses. An empty
        // message means success.
        int coins = -1;
        const std::string message = FirstAidHelper().receive(coins);
        return std::pair(coins, message);
    };
    for (int time = 0; time < 3; ++time) EXPECT_EQ(claim(), std::pair(1000, std::string()));
    EXPECT_EQ(claim(), std::pair(0, FileString::getStringByID(StringId::kReliefUsedUp)));
    loseServerTime();
    // The missing server time is reported ahead of the used-up claims.
    EXPECT_EQ(claim(), std::pair(0, FileString::getStringByID(StringId::kNoNetwork)));
    goTo("2027-03-02 00:00:00");
    EXPECT_EQ(claim().first, 1000);
    // The count is what is left of the three after one claim.
    EXPECT_EQ(FirstAidHelper().getCount(), 2);
}

TEST_F(RewardTest, ABetterBoxNeedsAKeyAndTheNextTwiceTheExperience) {
    givenSave("Box.dat", R"({"m_strDay":"2027-3-1","m_iExpMax":500,"m_iExp":500,"m_bFinish":true,"m_iType":2})");
    Box_QX_Helper box;
    int coins = 0, prop = 0;
    // The box is full, but its type needs a key, so nothing is given until one of type 2 is added.
    EXPECT_FALSE(box.receiveBox(coins, prop));
    box.addKey(2, 1);
    EXPECT_TRUE(box.receiveBox(coins, prop));
    EXPECT_GE(coins, 1000);
    // The next box needs 1000, so 500 do not fill it and the progress stands at 50. Losing the
    // server time must not clear that.
    EXPECT_FALSE(box.addExp(500));

    loseServerTime();
    EXPECT_EQ(Box_QX_Helper().getProgress(), 50);
    goTo("2027-03-02 00:00:00");
    EXPECT_TRUE(Box_QX_Helper().addExp(500));
}

TEST_F(RewardTest, TheDaysReturnPointsStartOverWithTheServerDay) {
    ReturnPointHelper().ChangeDayReturnPoint(5);
    loseServerTime();
    // Without server time the points still join the running day, 5 and 2 making 7. With the new
    // server day the total begins at 0, so adding 1 gives 1 and not 8.
    ReturnPointHelper().ChangeDayReturnPoint(2);
    EXPECT_EQ(ReturnPointHelper().GetDayReturnPoint(), 7);
    goTo("2027-03-02 00:00:00");
    ReturnPointHelper().ChangeDayReturnPoint(1);
    EXPECT_EQ(ReturnPointHelper().GetDayReturnPoint(), 1);
}

}  // namespace
