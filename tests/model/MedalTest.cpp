/*
 * Checks how medal tasks are completed, claimed and reset, and how a claim feeds the total, daily
 * and weekly scores. Most tests report an event, see a row turn claimable, then claim it. A second
 * helper reading the same save plays the restarted game. The server time decides whether a day or
 * week has passed, so some tests take it away and bring it back.
 */
#include "ModelTest.h"
#include "model/medal/MedalLevel_QX_Helper.h"

namespace {

constexpr int kFishWorth50 = 8;
constexpr int kPay588 = 67;

class MedalTest : public ModelTest {
protected:
    RewardStatus statusOf(int row) const { return m_medals.QX_getMedalInfo(row)->cbStatus; }

    MedalLevel_QX_Helper m_medals;
};

TEST_F(MedalTest, LevelsFollowTheScore) {
    // A negative score counts as none. The percentage covers only the step between two levels and
    // is rounded down: 599 of 600 gives 99, and 600 starts level 1 at 0. The last level has no
    // next score and reports 0 and 100.
    const std::array<int, 4> cases[]{{-5, 0, 600, 0}, {599, 0, 600, 99}, {600, 1, 1500, 0}, {116600, 16, 0, 100}};
    for (const auto& [score, level, next, percent] : cases) {
        m_medals.QX_SetMedalScore(score);
        EXPECT_EQ(m_medals.QX_getMedalLevel(), level);
        EXPECT_EQ(m_medals.QX_getNextMedalScore(), next);
        EXPECT_EQ(m_medals.QX_getMedalScorePercent(), percent);
    }
}

TEST_F(MedalTest, ACatchCompletesEveryTaskUpToItsCoins) {
    Posts finished("MedalFinish");
    m_medals.QX_checkMedal(MedalKind::CatchCoins, 60000);
    m_medals.QX_checkMedal(MedalKind::CatchCoins, 60000);
    // A fish worth 51 does not complete the task for 50, so the last notice is still the one for
    // 50000 coins.
    m_medals.QX_checkMedal(MedalKind::FishWorth, 51);
    ASSERT_EQ(finished.count(), 7);
    EXPECT_EQ(finished.all.back().as<MedalInfo>()->iTarget, 50000);
    EXPECT_TRUE(m_medals.QX_CheckGetMedalTaskPrize(2));
    EXPECT_FALSE(m_medals.QX_CheckGetMedalTaskPrize(1));

    m_medals.QX_checkMedal(MedalKind::LevelTask, 3);
    EXPECT_EQ(statusOf(kMedalTaskCount - 1), RewardStatus::Claimable);
}

TEST_F(MedalTest, AClaimPaysOnceAndDoubleForAVip) {
    givenPaid(298);
    m_medals.QX_FinishMedalTaskPrize(kFishWorth50);
    m_medals.QX_checkMedal(MedalKind::FishWorth, 50);
    // The repeated claim and the rows just outside the table must add nothing: 60 is one payment
    // of 30, doubled.
    for (const int row : {kFishWorth50, kFishWorth50, -1, kMedalTaskCount}) m_medals.QX_FinishMedalTaskPrize(row);

    const MedalLevel_QX_Helper restarted;
    EXPECT_EQ(restarted.QX_getMedalScore(), 60);
    EXPECT_EQ(restarted.QX_getTodayMedalScore(), 60);
    EXPECT_EQ(restarted.getWeekPrizeScore(), 60);
    EXPECT_EQ(restarted.QX_getMedalInfo(kFishWorth50)->cbStatus, RewardStatus::Claimed);
}

TEST_F(MedalTest, OnlyANewServerDayReopensTheTasks) {
    m_medals.QX_checkMedal(MedalKind::Pay, 588);
    m_medals.QX_FinishMedalTaskPrize(kPay588);
    EXPECT_TRUE(m_medals.QX_checkTodayMedal(5));
    m_medals.QX_FinishTodayMedal(5);

    loseServerTime();
    EXPECT_FALSE(m_medals.QX_CheckRestFrutionLayer());
    // Progress made without a server time still counts when the time returns on the same day.
    m_medals.QX_checkMedal(MedalKind::FishWorth, 50);
    regainServerTime();
    m_medals.QX_checkMedal(MedalKind::Share, 1);
    EXPECT_EQ(statusOf(kPay588), RewardStatus::Claimed);
    EXPECT_EQ(statusOf(kFishWorth50), RewardStatus::Claimable);
    EXPECT_FALSE(m_medals.QX_checkTodayMedal(5));

    goTo("2027-03-02 00:00:01");
    m_medals.QX_checkMedal(MedalKind::Share, 1);
    EXPECT_EQ(statusOf(kPay588), RewardStatus::Open);
    EXPECT_EQ(m_medals.QX_getTodayMedalScore(), 0);
    EXPECT_FALSE(m_medals.QX_CheckGetTodayTaskPrize(5));
    EXPECT_EQ(m_medals.QX_getMedalScore(), 5120);
}

TEST_F(MedalTest, TheFirstServerTimeKeepsWhatANewPlayerDidBeforeIt) {
    loseServerTime();
    // With no save there is no earlier day to compare with, and the first known time must not pass
    // for a new day.
    engine::Files::removeSave("MedalLevel.dat");
    MedalLevel_QX_Helper medals;
    medals.QX_checkMedal(MedalKind::FishWorth, 50);
    regainServerTime();
    medals.QX_checkMedal(MedalKind::Share, 1);
    EXPECT_TRUE(medals.QX_CheckGetMedalTaskPrize(1));
}

TEST_F(MedalTest, TheWeekPrizeTakesSeveralDaysAndPaysOnce) {
    // One day adds at most 1500 to the week.
    m_medals.addWeekPrizeScore(1400);
    m_medals.addWeekPrizeScore(300);
    EXPECT_EQ(m_medals.getWeekPrizeScore(), 1500);

    goTo("2027-03-07 23:00:00");
    // Sunday brings the week to 2200, which earns nothing yet; 2201 does.
    m_medals.addWeekPrizeScore(700);
    EXPECT_EQ(m_medals.getWeekPrize(), std::nullopt);
    m_medals.addWeekPrizeScore(1);
    loseServerTime();
    m_medals.CheckRestWeekPrizeInfo();
    EXPECT_EQ(m_medals.getWeekPrize(), 0);
    EXPECT_EQ(m_medals.getWeekPrize(), std::nullopt);
    EXPECT_EQ(MedalLevel_QX_Helper().getWeekPrizeDoneScore(), 4400);

    goTo("2027-03-08 00:00:00");
    m_medals.CheckRestWeekPrizeInfo();
    EXPECT_EQ(m_medals.getWeekPrizeScore(), 0);
    EXPECT_EQ(m_medals.getWeekPrizeID(), 0);
}

}  // namespace
