// The player's kill rate, and the house's bookkeeping.
#include "engine/storage/Files.h"
#include "foundation/config/Server_QX_Config.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "server/ServerTest.h"
#include "server/control/FishControl_QX_Helper.h"
#include "server/control/Fish_QX_Contral.h"

using namespace testing;

namespace {

// Gives the control a configuration in which rates can be worked out by hand. In percent,
// SysRate=10 leaves 100 - 10 = 90, a rate of 0.9; an open point adds 20 for 1.1, and waiting for a
// point takes off 30 for 0.6. In an accident the same sums give 0.5, 0.55 and 0.4.
class CatchControl : public ServerTest {
protected:
    // Every range has the width 0, so each draw gives its lower bound.
    CatchControl() {
        const std::string block =
            "SysRate=10\nAddControlRate=20\nSubControlRate=30\nCount=2\nOpenMinGold=1000\nOpenMaxGold=1000\n"
            "CloseMinGold=1500\nCloseMaxGold=1500\nPayGive=10\nOpenMinRate=50\nOpenMaxRate=50\n";
        writeContent("FishControl.ini", "[8]\n" + block + "[3]\n" + block +
                                            "[Accident]\nSysRate=50\nSubControlRate=10\nAddControlRate=5\n"
                                            "[NEW_CONFIG]\nStopControl=10\nAccidentScore=100000\n");
    }

    // The steps must run in order, because getRate also moves the control along: the same balance
    // can give another rate on the next call.
    static void expectRates(FishControl_QX_Helper& control, const std::vector<std::pair<int64_t, float>>& steps) {
        for (const auto& [balance, rate] : steps) EXPECT_NEAR(control.getRate(balance), rate, 1e-5) << balance;
    }
};

}  // namespace

TEST_F(CatchControl, TheDaysPointsOpenCloseAndRunOutAcrossARestart) {
    FishControl_QX_Helper control;
    control.init();
    // The first point opens at 1000 and stays open at 1400. At 1500 it closes, which gives the
    // plain 0.9 once; the second call with 1500 already waits for the next point. At 900 the
    // second point opens, and the restart below finds it still open.
    expectRates(control, {{2000, 0.6f}, {1000, 1.1f}, {1400, 1.1f}, {1500, 0.9f}, {1500, 0.6f}, {900, 1.1f}});

    FishControl_QX_Helper restarted;
    // StopControl=10 puts the stop point at 10 percent of 1500, so 151 is still above it and 150
    // reaches it.
    restarted.init();
    // After the second point, the stop point at 150; without points a newcomer has a rate of its own.
    expectRates(restarted, {{1400, 1.1f}, {1500, 0.9f}, {151, 0.6f}, {150, 0.85f}});

    skip(Date_QX_Helper::kSecondsPerDay);
    restarted.init();
    // A new day draws the points afresh: the two of Count=2 and the stop point.
    EXPECT_THAT(restarted.getControlPoints(), SizeIs(3));
}

TEST_F(CatchControl, APaymentHandsItsGiftBackThroughItsPointsAndOffersTheNewSkill) {
    // Half of this is still more than 32 bits hold, so a mark cut down to an int would not match.
    constexpr int64_t kCoins = 6'000'000'000;
    FishControl_QX_Helper control;
    UserClass_QX_Helper::share()->payMoney(6);
    control.payFinish(6, kCoins);
    // Both points open at half the balance. The first also closes there, while the second stays
    // open for another 12'000 coins.
    EXPECT_THAT(control.getControlPoints(), ElementsAre(FieldsAre(false, kCoins / 2, kCoins / 2),
                                                        FieldsAre(false, kCoins / 2, kCoins / 2 + 12'000)));
    expectRates(control, {{kCoins, 0.6f}, {kCoins / 2, 1.1f}});
    EXPECT_TRUE(control.getIsNewSkill());

    skip(Date_QX_Helper::kSecondsPerDay);
    control.init();
    EXPECT_EQ(control.getControlPoints().front().iOpenScore, kCoins / 2) << "a paying player keeps the points";
}

TEST_F(CatchControl, ASuddenWinStartsOneAccidentADay) {
    FishControl_QX_Helper control;
    control.init();
    // The jump to 200'000 starts the accident and its lower rates: 0.4 while waiting, 0.55 at half
    // that balance, and 0.5 at 160'000.
    expectRates(control, {{103'000, 0.6f}, {200'000, 0.4f}, {100'000, 0.55f}, {160'000, 0.5f}});

    FishControl_QX_Helper restarted;
    // No init is called here: the new object knows by itself that today's accident has happened.
    // After the skip, getRate notices the new day without an init as well.
    expectRates(restarted, {{900'000, 0.6f}});
    skip(Date_QX_Helper::kSecondsPerDay);
    expectRates(restarted, {{900'000, 0.4f}});
}

// A score line can claim any number of coins: the accident's marks stop at the end of the type instead of wrapping.
TEST_F(CatchControl, AnAccidentAtTheLargestBalanceMarksNoWrappedPoints) {
    FishControl_QX_Helper control;
    control.init();
    control.getRate(INT64_MAX);
    // Stops the test here if there are no points, since the loop below would then check nothing.
    ASSERT_THAT(control.getControlPoints(), SizeIs(3));
    for (const ControlPoint& point : control.getControlPoints()) {
        // A sum that wrapped would be negative and fail this bound.
        EXPECT_GT(point.iOpenScore, INT64_MAX / 100);
        EXPECT_LE(point.iOpenScore, point.iCloseScore);
    }
    control.payFinish(6, INT64_MAX);
    // Even at the limit the rate has to be steady and a real number: NaN is not equal to itself
    // and would fail here.
    EXPECT_EQ(control.getRate(INT64_MAX), control.getRate(INT64_MAX));
}

TEST_F(CatchControl, ADamagedSaveStillLeavesTheConfiguration) {
    // The JSON breaks off after the key, so nothing can be read from the save, and the rate of 10
    // has to come from the ini file.
    engine::Files::writeSave("FishControlHelper_2.dat", "{\"m_iMoney\":");
    EXPECT_EQ(FishControl_QX_Helper().getControlConfig().SysRate, 10);
}

TEST_F(CatchControl, TheHousesRecordSurvivesARestartAndItsLimitIsDrawnDaily) {
    Fish_QX_Contral house;
    house.LoadAccumulate();
    const auto [least, most] = Server_QX_Config::share()->getBigFishCfg()->initSendScope;
    // The limit is drawn from a half-open range: least can occur, most cannot.
    EXPECT_THAT(house.GetUserStatus().step, AllOf(Ge(least), Lt(most)));
    house.shotScore(1000);
    house.AddBigFishSend(77);
    house.WriteAccumulate();

    Fish_QX_Contral restarted;
    restarted.LoadAccumulate();
    EXPECT_EQ(restarted.AccumulateToChar(), house.AccumulateToChar());
    EXPECT_TRUE(restarted.checkHouse(10'009, Fish_QX_Contral::Pool::Tide));
    EXPECT_FALSE(restarted.checkHouse(10'011, Fish_QX_Contral::Pool::Tide));
    // The day of the last draw is part of the saved record, so a restart on the same day does not
    // draw a new limit.
    EXPECT_FALSE(restarted.CheckAndChangeDayLimit());
    skip(Date_QX_Helper::kSecondsPerDay);
    EXPECT_TRUE(restarted.CheckAndChangeDayLimit());
}
