/*
 * Checks the new player's week: when it starts, which tasks count on which day, how the drawn
 * balls decide the final prize and when a further round begins. The tests move the calendar with
 * goTo and build new helpers to see what a restart keeps. The guide step, kept by a helper of its
 * own, is checked for the same.
 */
#include "ModelTest.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "model/newplayer/GuideStep_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"

namespace {

using Week = NewPlayerActive_QX_Helper;

class NewPlayerTest : public ModelTest {
protected:
    // Draws a row's ball until it shows the number.
    static void giveBall(Week& week, int row, int number) {
        while (week.getNewPlayerInfo(row)->iPrizeNum != number) week.setNewPlayerBall(row);
    }
};

TEST_F(NewPlayerTest, StartsWhenTheServerTimeComesAndCountsOnlyTodaysTasks) {
    loseServerTime();
    Week week;
    week.QX_CheckNewPayerTask(NewPlayerTask::SignIn);
    EXPECT_FALSE(week.IsNewPlayerDay());
    regainServerTime();
    postNotification("NetTimeFinish");

    Posts finished("ToTaskFinish");
    // Only a task of the current day may advance. Two uses of the skill are saved here, the third
    // after the restart finishes the row, and a task that is not today's leaves no notice.
    week.QX_CheckNewPayerTask(NewPlayerTask::TimeBag, 3);
    week.QX_CheckNewPayerTask(NewPlayerTask::UseSkill, 2);
    EXPECT_FALSE(week.QX_IsGetActiveTaskPrize());

    Week restarted;
    restarted.QX_CheckNewPayerTask(NewPlayerTask::UseSkill);
    restarted.QX_CheckNewPayerTask(NewPlayerTask::UseSkill);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(restarted.getNewPlayerInfo(2)->cbStatus, RewardStatus::Claimable);
    EXPECT_EQ(restarted.getNewPlayerInfo(6)->iCount, 3);
}

TEST_F(NewPlayerTest, TheWeekHasSevenCalendarDaysAcrossALeapYearsEnd) {
    // The year's last day is its 366th, so subtracting days of the year would fail here. Days
    // change at midnight, not 24 hours after the start: 31 December is day 0 and 6 January is day
    // 6, the last.
    goTo("2028-12-31 10:00:00");
    const Week week;
    goTo("2029-01-01 00:00:00");
    EXPECT_EQ(week.QX_GetNewPlayerTaskTheDay(), 1);
    EXPECT_TRUE(week.IsRetroActive(0));
    goTo("2029-01-06 23:59:59");
    EXPECT_TRUE(week.IsNewPlayerDay());
    goTo("2029-01-07 00:00:00");
    EXPECT_FALSE(week.IsNewPlayerDay());
    EXPECT_EQ(week.GetDexTasking(), -1);
}

TEST_F(NewPlayerTest, TheFinalPrizeGoesByDaysWithTheSameBallAndIsTakenOnce) {
    Week week;
    EXPECT_EQ(std::pair(week.GetMaxSameNum(), week.GetMaxNumCount()), std::pair(0, 0));
    // Ball 2 is on three rows and ball 8 on two, yet 8 leads with a count of 2, because rows of
    // the same day count once.
    for (const int row : {0, 1, 4}) giveBall(week, row, 2);
    for (const int row : {2, 8}) giveBall(week, row, 8);
    EXPECT_EQ(std::pair(week.GetMaxSameNum(), week.GetMaxNumCount()), std::pair(8, 2));
    giveBall(week, 12, 2);

    week.QX_CheckTaskFinish();
    EXPECT_EQ(week.GetTaskFinish(), RewardStatus::Open);
    goTo("2027-03-07 10:00:00");
    week.QX_CheckTaskFinish();
    EXPECT_TRUE(Week().QX_IsGetActiveTaskPrize());

    week.SetTaskFinish(RewardStatus::Claimed);
    Week restarted;
    restarted.QX_CheckTaskFinish();
    EXPECT_FALSE(restarted.QX_IsGetActiveTaskPrize());
}

TEST_F(NewPlayerTest, AHigherMarkStartsAnotherRoundOnceTheWeekIsOver) {
    const int mark = HolidayActive_QX_Helper::share()->GetHolidayActiveCfg().activeAgain;
    Week week;
    week.QX_CheckNewPayerTask(NewPlayerTask::UseSkill);
    week.RetroActiveFinish(0);
    // The lower mark must not cut the running week short: on its last day a new helper still
    // reports day 6. Only the day after does the next round start, with progress and balls
    // cleared.
    week.SetNewPlayerMark(mark - 1);
    goTo("2027-03-07 23:00:00");
    EXPECT_EQ(Week().QX_GetNewPlayerTaskTheDay(), 6);

    goTo("2027-03-08 10:00:00");
    const Week again;
    EXPECT_EQ(again.GetDexTasking(), 0);
    EXPECT_EQ(again.getNewPlayerInfo(2)->iCount, 3);
    EXPECT_EQ(again.GetMaxNumCount(), 0);
    // The second round ended on 14 March, and the same mark starts no third.
    goTo("2027-03-20 10:00:00");
    EXPECT_FALSE(Week().IsNewPlayerDay());
}

TEST_F(NewPlayerTest, TheGuideStepOutlastsARestart) {
    GuideStep_QX_Helper().SetGuideStep(4);
    EXPECT_EQ(GuideStep_QX_Helper().GetGuideStep(), 4);
}

}  // namespace
