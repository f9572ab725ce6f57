// The feat counter's prizes and the hall of fame.
#include "ModelTest.h"
#include "model/rank/Feat_QX_Helper.h"
#include "model/rank/HOF_QX_Helper.h"

namespace {

using FeatTest = ModelTest;

TEST_F(FeatTest, RankPrizesComeBackWithTheDayAndTheWeek) {
    // Asks a new helper each time, so the answers come from what was saved and not from memory.
    const auto claimable = [] {
        const Feat_QX_Helper feat;
        return std::pair(feat.CheckLastRankPrizeTime(Feat_QX_Helper::kDailyBoard),
                         feat.CheckLastRankPrizeTime(Feat_QX_Helper::kWeeklyBoard));
    };
    EXPECT_EQ(claimable(), std::pair(true, true));
    for (const int board : {0, 1, 2}) Feat_QX_Helper().QX_SetLastRankPrizeTime(board);
    EXPECT_EQ(claimable(), std::pair(false, false));
    // 1 March 2027 is a Monday. The last second of Sunday the 7th is a new day but still the same
    // week, and the weekly prize returns with Monday.
    goTo("2027-03-07 23:59:59");
    EXPECT_EQ(claimable(), std::pair(true, false));
    goTo("2027-03-08 00:00:00");
    EXPECT_EQ(claimable(), std::pair(true, true));
    // Without server time neither day nor week is known, so prizes that were open a moment ago are
    // withheld.
    loseServerTime();
    EXPECT_EQ(claimable(), std::pair(false, false));
}

TEST_F(FeatTest, RanksShareTheRowsOfPrizes) {
    // Ranks 4 and 10 are the two ends of one row, and 11 begins the next. The row of rank 3 holds
    // no coins.
    for (const auto& [rank, coins] :
         std::map<int, int>{{3, 0}, {4, 50000}, {10, 50000}, {11, 30000}, {50, 20000}, {51, 100000}}) {
        EXPECT_EQ(Feat_QX_Helper::GetRanPrizeInfo(Feat_QX_Helper::kWeeklyBoard, rank).coins, coins) << rank;
    }
}

constexpr int kCoins = HOF_QX_Helper::kCoinBoard;
constexpr int kDig = HOF_QX_Helper::kDigBoard;
// Enough for first place on the coin board in these tests, and still within an int.
constexpr int kUnbeatable = 400000000;

class HallOfFameTest : public ModelTest {
protected:
    // 25 is just enough for a prize, as 24 is not. The member m_hall is built before this body
    // runs, so the payment is set only after it has loaded.
    HallOfFameTest() { givenPaid(25); }

    // The place on the coin board and its prize, as a fresh start at this time finds them.
    static std::pair<int, HOFPrizeState> resultAt(const std::string& time) {
        // The clock has to move before the hall is built, since the new hall settles the days that
        // have passed. Calls therefore build on each other and must go forward in time.
        goTo(time);
        const HOF_QX_Helper hall;
        return {hall.getPlayerYesterdayRanking(kCoins), hall.getPlayerPrizeState(kCoins)};
    }

    HOF_QX_Helper m_hall;
};

TEST_F(HallOfFameTest, TheBoardMovesByTheHour) {
    const auto board = m_hall.getHOFRankInfo(kDig);
    // Stops the test here if the size is wrong, because the entries are indexed next.
    ASSERT_EQ(board.size(), 11u);
    EXPECT_THAT(board[4].lScore, testing::AllOf(testing::Ge(22), testing::Lt(33)));
    EXPECT_EQ(board[5].lScore, 0);

    // The score counts at once, but the places are worked out anew only on the hour: still sixth
    // until 11:00, then first.
    m_hall.addPlayerHOFScore(kDig, 60);
    EXPECT_FALSE(m_hall.IsUpdateInfo());
    EXPECT_EQ(m_hall.getPlayerRanking(kDig), 6);
    goTo("2027-03-01 11:00:00");
    EXPECT_TRUE(m_hall.IsUpdateInfo());
    EXPECT_EQ(HOF_QX_Helper().getPlayerRanking(kDig), 1);

    // Neither of the two single points below counts, one lacking server time and one coming after
    // the board closed at 23:00, so the score stays 60.
    loseServerTime();
    m_hall.addPlayerHOFScore(kDig, 1);
    EXPECT_EQ(m_hall.getHOFRankInfo(kDig).front().lScore, 0);
    goTo("2027-03-01 23:00:00");
    m_hall.addPlayerHOFScore(kDig, 1);
    EXPECT_EQ(m_hall.getPlayerScore(kDig), 60);
}

TEST_F(HallOfFameTest, APlaceWonAtClosingTimeStandsForOneDay) {
    m_hall.addPlayerHOFScore(kCoins, kUnbeatable);
    // The day's board is settled at 23:00, so the place can be seen the same evening. It lasts
    // through the next day and is gone on the day after.
    EXPECT_EQ(resultAt("2027-03-01 23:10:00"), std::pair(1, HOFPrizeState::Claimable));
    EXPECT_EQ(resultAt("2027-03-02 12:00:00"), std::pair(1, HOFPrizeState::Claimable));
    EXPECT_EQ(resultAt("2027-03-03 12:00:00"), std::pair(0, HOFPrizeState::None));
}

TEST_F(HallOfFameTest, AClaimedPrizeDoesNotReturn) {
    m_hall.addPlayerHOFScore(kCoins, kUnbeatable);
    EXPECT_EQ(resultAt("2027-03-02 08:00:00"), std::pair(1, HOFPrizeState::Claimable));
    // Claimed through a hall that is dropped at once, so the claim has to be in the save for the
    // next one to see it.
    HOF_QX_Helper().getPrize(kCoins);
    EXPECT_EQ(resultAt("2027-03-02 09:00:00"), std::pair(1, HOFPrizeState::Claimed));
    EXPECT_EQ(resultAt("2027-03-03 08:00:00"), std::pair(0, HOFPrizeState::None));
}

TEST_F(HallOfFameTest, AnUnclaimedPrizeDoesNotPassToASixthPlace) {
    m_hall.addPlayerHOFScore(kCoins, kUnbeatable);
    // The result is not needed. The call settles the first day, so that the hall built at 23:00
    // closes a second day on which the player scored nothing.
    resultAt("2027-03-02 08:00:00");
    EXPECT_EQ(resultAt("2027-03-02 23:00:00"), std::pair(6, HOFPrizeState::None));
}

TEST_F(HallOfFameTest, PrizesNeedPaymentAndLapse) {
    // Replaces the 25 of the fixture. The score of 2 to the power of 40 would be 0 if cut to 32
    // bits, yet it must still take first place.
    givenPaid(24);
    m_hall.addPlayerHOFScore(kCoins, int64_t{1} << 40);
    EXPECT_EQ(resultAt("2027-03-02 08:00:00"), std::pair(1, HOFPrizeState::NotEntitled));
    HOF_QX_Helper().addPlayerHOFScore(kCoins, kUnbeatable);
    // Nobody started the game on the 3rd, so the place won on the 2nd has already run out.
    EXPECT_EQ(resultAt("2027-03-04 08:00:00"), std::pair(0, HOFPrizeState::None));
}

TEST_F(HallOfFameTest, EverySimulatedPlayerHasANameAndACountry) {
    // The draws are random, hence the many rounds to reach the rarer entries.
    for (int draw = 0; draw < 5000; ++draw) {
        m_hall.setAIRandInfo(3);
        ASSERT_FALSE(m_hall.getAIRandInfo(3).sName.empty() || m_hall.getAIRandInfo(3).sCountry.empty());
    }
}

}  // namespace
