/*
 * Walks a sign-in calendar through chosen dates and checks the month grid, the streak and monthly
 * rewards, the usage reports and the landing streak. Progress passes between short-lived helpers
 * through what they store, so a sign-in made by one instance is looked up in another. signIn moves
 * the clock before it builds its helper, then books the day in a fixed order that begins with the
 * month check.
 */
#include "ModelTest.h"
#include "foundation/text/Format.h"
#include "model/signin/DailyLand_QX_Helper.h"

using testing::FieldsAre;

namespace {

class SignInTest : public ModelTest {
protected:
    // What the server does for a sign-in, in a game started anew on that day.
    static void signIn(int month, int day) {
        goTo(formatText("2027-%02d-%02d 12:00:00", month, day));
        DailyLand_QX_Helper calendar;
        if (!calendar.CheckSignSameMonth()) calendar.RestDailyLand();
        // A failed ASSERT leaves only signIn, so a loop over days in a test goes on to the next
        // day.
        ASSERT_TRUE(calendar.CheckDailySign());
        calendar.UpdateDailySignTask();
        calendar.SetSignTime();
        calendar.QX_UpdateContinuSignTask();
        calendar.QX_UpdateTotalSignTask();
        ASSERT_FALSE(calendar.CheckDailySign());
    }
};

// 1 May 2027 is a Saturday, so with Sunday at index 0 it lands on 6. Index 36 is then 6 + 30, the
// 31st, and 41, the last of 42 cells, is 5 June. The current day, the 2nd, counts as Ahead while
// it is unsigned.
TEST_F(SignInTest, TheCalendarShowsSixWeeksFromSunday) {
    goTo("2027-05-02 12:00:00");
    const DailyLand_QX_Helper may;
    EXPECT_THAT(may.GetDailySignTask(5), FieldsAre(SignDayStatus::OtherMonth, 30, false));
    EXPECT_THAT(may.GetDailySignTask(6), FieldsAre(SignDayStatus::Past, 1, false));
    EXPECT_THAT(may.GetDailySignTask(7), FieldsAre(SignDayStatus::Ahead, 2, false));
    EXPECT_THAT(may.GetDailySignTask(36), FieldsAre(SignDayStatus::Ahead, 31, false));
    EXPECT_THAT(may.GetDailySignTask(41), FieldsAre(SignDayStatus::OtherMonth, 5, false));
    EXPECT_EQ(DailyLand_QX_Helper::QX_GetMonthDay(2028, 2), 29);
}

TEST_F(SignInTest, MakingUpADayLengthensTheStreak) {
    for (const int day : {7, 8, 9, 10, 11}) signIn(3, day);
    DailyLand_QX_Helper calendar;
    EXPECT_THAT(calendar.QX_GetContinuSignTask(3), FieldsAre(5, RewardStatus::Claimable));
    EXPECT_THAT(calendar.QX_GetContinuSignTask(4), FieldsAre(6, RewardStatus::Open));

    calendar.QX_SetContinuSignTask(0, RewardStatus::Claimed);
    EXPECT_EQ(calendar.FinishForgetSign(), 6);
    // The refresh has to raise the six-day row without turning the claimed row 0 back to
    // Claimable.
    calendar.QX_UpdateContinuSignTask();
    EXPECT_EQ(calendar.QX_GetContinuSignTask(4).cbStatus, RewardStatus::Claimable);
    EXPECT_EQ(calendar.QX_GetContinuSignTask(0).cbStatus, RewardStatus::Claimed);
}

TEST_F(SignInTest, TheTotalsRunForOneMonth) {
    const auto totals = [] {
        const DailyLand_QX_Helper calendar;
        return std::pair(calendar.QX_GetTotalSignTask(0).cbStatus, calendar.QX_GetTotalSignTask(1).cbStatus);
    };
    // Stops at the 29th: row 0 is reached by then, while row 1 needs all 30 days of April.
    for (int day = 1; day < 30; ++day) signIn(4, day);
    EXPECT_EQ(totals(), std::pair(RewardStatus::Claimable, RewardStatus::Open));
    signIn(4, 30);
    EXPECT_EQ(totals(), std::pair(RewardStatus::Claimable, RewardStatus::Claimable));

    // Without server time the month counts as unchanged and no sign-in is offered, so nothing is
    // reset or booked on a guess.
    loseServerTime();
    EXPECT_TRUE(DailyLand_QX_Helper().CheckSignSameMonth());
    EXPECT_FALSE(DailyLand_QX_Helper().CheckDailySign());
    signIn(5, 1);
    EXPECT_EQ(totals(), std::pair(RewardStatus::Open, RewardStatus::Open));
    EXPECT_EQ(DailyLand_QX_Helper().QX_GetMaxTotalDay(), 1);
}

TEST_F(SignInTest, UsageReportsAreDueOnceOnTheFirstDayOrDaily) {
    const auto dueTypes = [] {
        std::vector<int> types{0, 3, 4, 13, 99};
        std::erase_if(types, [](int type) { return !DailyLand_QX_Helper().QX_CheckSendTruePlayTime(type); });
        return types;
    };
    EXPECT_EQ(dueTypes(), (std::vector{0, 99}));
    // Type 4 comes due only once 3 is marked as sent. On the next day 0 is due again, while 99
    // stays sent.
    for (const int type : {0, 99, 3}) DailyLand_QX_Helper().QX_SetSendTruePlayTime(type);
    EXPECT_EQ(dueTypes(), std::vector{4});
    goTo("2027-03-02 10:00:00");
    EXPECT_EQ(dueTypes(), std::vector{0});
}

TEST_F(SignInTest, TheLandingStreakTurnsAtNine) {
    const auto streakAt = [](const char* time) {
        int streak = 0;
        const bool newDay = DailyLand_QX_Helper::QX_checkContinueDay(localTime(time), streak);
        return std::pair(newDay, streak);
    };
    EXPECT_EQ(streakAt("2027-03-01 10:00:00"), std::pair(true, 1));
    DailyLand_QX_Helper::QX_saveContinueDay(localTime("2027-03-01 10:00:00"), 3);
    EXPECT_EQ(streakAt("2027-03-02 08:59:59"), std::pair(false, 3));
    EXPECT_EQ(streakAt("2027-03-02 09:00:00"), std::pair(true, 4));
    // Still measured from the saved 1 March, because the check stores nothing: two turns at nine
    // have passed, so the streak restarts at 1.
    EXPECT_EQ(streakAt("2027-03-03 09:00:00"), std::pair(true, 1));
}

}  // namespace
