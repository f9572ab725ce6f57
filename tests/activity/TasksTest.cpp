// The activities that set tasks: kills, sign-ins and matches.
#include "activity/ActivityTest.h"
#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/fishsign/Activity_QX_FishSignHelper.h"
#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "activity/welfare/Activity_QX_WelFareHelper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"

using HolidayHunt = ActivityTest;
using Welfare = ActivityTest;
using FishSignIn = ActivityTest;
using MatchTasks = ActivityTest;

// Every stage starts with a new helper, so the stage number and the claimed boxes must come from
// the save. Kills beyond the target are cut off, which is why 100 is enough at any stage.
TEST_F(HolidayHunt, FiveStagesUnlockTheirBoxesAndThenTheBigOne) {
    for (int stage = 0; stage < 5; ++stage) {
        Activity_QX_FishOverlordHelper hunt;
        EXPECT_EQ(hunt.GetHolidayFishStep(), stage);
        for (int kind : {7, 12, 13, 14}) hunt.AddHolidayFish(kind, 100);
        EXPECT_EQ(hunt.GetHolidayFish(4), hunt.GetHolidayFish_QX_TaskCount(4));
        // The order of the kinds is not the order of the counts: count 3 stays empty until kind 15
        // arrives, and the stage cannot be claimed before that.
        EXPECT_EQ(hunt.GetHolidayFish(3), 0);
        EXPECT_FALSE(hunt.claimStage(stage));
        hunt.AddHolidayFish(15, 100);
        EXPECT_EQ(hunt.boxStatus(hunt.kBigBox), kHuntPending);
        EXPECT_TRUE(hunt.claimStage(stage));
        EXPECT_FALSE(hunt.claimStage(stage));
        EXPECT_EQ(hunt.boxStatus(stage), kHuntBoxReady);
    }
    Activity_QX_FishOverlordHelper hunt;
    hunt.AddHolidayFish(7, 1);
    // No stage follows the fifth, so its counts stay as they were; a cleared count would read 1
    // here.
    EXPECT_EQ(hunt.GetHolidayFish(0), 58);
    EXPECT_EQ(hunt.boxStatus(hunt.kBigBox), kHuntBoxReady);

    goToMarch(21);
    hunt.AddHolidayFish(7, 1);
    EXPECT_EQ(hunt.GetHolidayFish(0), 1);
    EXPECT_EQ(hunt.boxStatus(hunt.kBigBox), kHuntPending);
}

// A kill costs 100 tickets, so 119 pay for one and leave 19. The second call on fish 4 answers
// TargetReached although the tickets are too few by then, so the target is checked first. The 19
// at the end prove that none of the refused calls took tickets.
TEST_F(HolidayHunt, TicketsAreTakenOnlyForAKillThatCounts) {
    auto* raffle = Raffle_QX_Helper::share();
    raffle->QX_setLottery(119);
    Activity_QX_FishOverlordHelper hunt;
    hunt.AddHolidayFish(14, 2);
    EXPECT_EQ(hunt.buyKill(4), BuyKillResult::Bought);
    EXPECT_EQ(hunt.buyKill(4), BuyKillResult::TargetReached);
    EXPECT_EQ(hunt.buyKill(0), BuyKillResult::TooFewTickets);
    goToMarch(11);
    EXPECT_NE(hunt.buyKill(1), BuyKillResult::Bought);
    EXPECT_EQ(raffle->getLotteryCount(), 19);
}

// Three matches are enough for two levels of the match task, but not for a third. Level 1 then has
// match and daily confirmed, and the extra match level does not replace the medal, so takePrize
// gives 0 until that is confirmed too.
TEST_F(Welfare, TheThirdConfirmedTaskOfALevelUnlocksItsPrize) {
    Activity_QX_WelFareHelper welfare;
    for (int match = 0; match < 3; ++match) welfare.AddMatchCount();
    welfare.AddDailyCount();
    EXPECT_FALSE(welfare.confirmTask(kWelFareMedal));
    for (bool finished : {true, true, false}) EXPECT_EQ(welfare.confirmTask(kWelFareMatch), finished);
    EXPECT_TRUE(welfare.confirmTask(kWelFareDaily));
    EXPECT_EQ(welfare.takePrize(), 0);
    welfare.SetMedalStatus(1, kTierClaimable);
    EXPECT_TRUE(welfare.confirmTask(kWelFareMedal));

    Activity_QX_WelFareHelper restarted;
    EXPECT_EQ(restarted.GetWelFareLevel(), 1);
    EXPECT_EQ(restarted.GetMatchLevel(), 2);
    EXPECT_EQ(restarted.takePrize(), 1);
    EXPECT_EQ(restarted.takePrize(), 0);
    // Once prize 1 is taken the display moves on to level 2, while the helper has no second prize
    // to give yet.
    EXPECT_EQ(restarted.shownPrizeLevel(), 2);

    goToMarch(15);
    restarted.AddMatchCount();
    goToMarch(21);
    restarted.AddMatchCount();
    // Matches counted before March 21 are dropped along with the levels, so only the one just
    // added is left.
    EXPECT_EQ(restarted.GetMatchCount(), 1);
    EXPECT_EQ(restarted.shownPrizeLevel(), 1);
}

// The helper is created only on March 24 and has to find the earlier sign-ins in the shared
// sign-in record. March 20 lies before the period, and AddDailyCount must not count the 24th
// twice: 21, 23 and 24 make 3.
TEST_F(Welfare, SignInsSinceThePeriodBeganCountOnceEach) {
    for (int day : {20, 21, 23, 24}) {
        goToMarch(day);
        DailyLand_QX_Helper::share()->UpdateDailySignTask();
        DailyLand_QX_Helper::share()->SetSignTime();
    }
    Activity_QX_WelFareHelper welfare;
    welfare.AddDailyCount();
    EXPECT_EQ(welfare.GetDailyCount(), 3);
    EXPECT_EQ(welfare.GetDailyLevel(), 2);
    EXPECT_EQ(welfare.GetDailyStatus(3), kTierClaimable);
}

// Each sign uses a helper of its own, so the refusal of the second one on a day rests on what the
// first one saved.
TEST_F(FishSignIn, OneStepADayAndPrizesStayClaimableAfterTheLast) {
    for (int day = 1; day <= 7; ++day) {
        goToMarch(day);
        EXPECT_TRUE(Activity_QX_FishSignHelper().sign());
        EXPECT_FALSE(Activity_QX_FishSignHelper().sign());
    }
    goToMarch(8);
    Activity_QX_FishSignHelper signIn;
    EXPECT_FALSE(signIn.canSign());
    // March 8 allows no more signing, but all seven prizes are still there and come in the order
    // of the steps. From the second one on they are taken without the server time.
    for (int step = 0; step < 7; ++step) {
        EXPECT_EQ(signIn.shownStep(), step);
        EXPECT_EQ(signIn.takePrize(), step);
        loseServerTime();
    }
    EXPECT_EQ(signIn.takePrize(), std::nullopt);
    goToMarch(9);
    EXPECT_FALSE(signIn.QX_IsGetActiveTaskPrize());

    // A new period starts again at the first step, whatever was signed before.
    goToMarch(21);
    EXPECT_TRUE(signIn.sign());
    EXPECT_EQ(signIn.signedSteps(), 1);
}

TEST_F(MatchTasks, ProgressStopsAtTheTargetAndOnlyANewServerDayClearsIt) {
    Activity_QX_Match_New_QX_Helper tasks;
    tasks.updateTaskInfo(kMatchTaskBomb, 2);
    // 2 to the power of 40 does not fit in 32 bits, so the progress has to be limited to the
    // target before it is narrowed; cut to 32 bits it would become 0.
    tasks.updateTaskInfo(kMatchTaskScore, int64_t{1} << 40);
    EXPECT_FALSE(tasks.QX_getPrize(kMatchTaskBomb));

    // Without the server time no new day can be recognised, so the progress must be kept and a
    // finished task must still pay, once.
    loseServerTime();
    Activity_QX_Match_New_QX_Helper restarted;
    int progress = 0;
    int target = 0;
    restarted.getTaskCount(kMatchTaskScore, progress, target);
    EXPECT_EQ(progress, 500000);
    EXPECT_TRUE(restarted.QX_getPrize(kMatchTaskScore));
    EXPECT_FALSE(restarted.QX_getPrize(kMatchTaskScore));

    // The new day clears the claimed score task as well, and the 2 bombs of the day before do not
    // help the 1 added now.
    goToMarch(2);
    restarted.updateTaskInfo(kMatchTaskBomb, 1);
    EXPECT_EQ(restarted.GetTaskInfo(kMatchTaskBomb), kTierPending);
    EXPECT_EQ(restarted.GetTaskInfo(kMatchTaskScore), kTierPending);
}
