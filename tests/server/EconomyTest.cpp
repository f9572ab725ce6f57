// Long seeded runs: no coin appears or vanishes, and the stakes come back at the rate that the control sets.
#include <cmath>

#include "server/ServerTest.h"
#include "server/sim/RandInt.h"

using namespace FishSpace;

using Economy = ServerTest;

// The return must not depend on what the net holds. Two fish worth 5 at power 1 are each caught
// with a chance of 0.8 / (2 * 5) = 0.08 and pay 50, so each returns 4 on average and both together
// 8 of the 10 staked.
TEST_F(Economy, StakesComeBackAtTheControlsRateWhateverTheNetHolds) {
    constexpr int kShots = 12'000;
    // Enough for the whole run without a single win: 6000 shots at 10 and 6000 at 20 stake
    // 180'000.
    constexpr int64_t kStart = 500'000;
    constexpr int kMultiple = 10;
    setHouseShare(20);
    sitDown(2, kStart, kMultiple);

    int64_t staked = 0, won = 0;
    double variance = 0;
    for (int shot = 0; shot < kShots; ++shot) {
        g_GlobalUnits.m_firePower = 1 + shot % 2;
        const int cost = kMultiple * g_GlobalUnits.m_firePower;
        std::vector<FishInfo> net(RandElement(std::array{1, 2, 4}));
        for (FishInfo& fish : net) {
            const int worth = RandElement(std::array{2, 5, 10});
            const double chance = 0.8 * g_GlobalUnits.m_firePower / static_cast<double>(net.size() * worth);
            // The variance of one catch, p(1 - p) times the squared payout. The catches are
            // independent, so their variances add up to that of the sum won.
            variance += chance * (1 - chance) * std::pow(worth * kMultiple, 2);
            fish = addFish(worth);
        }
        staked += cost;
        won += shoot(net);
        // Clears the fish that got away, so the next net holds only new ones.
        server.ClearAllElement();
        screen.game.clear();
    }

    EXPECT_EQ(savedCoins(), kStart - staked + won);
    EXPECT_EQ(Server::getRealExpression(), staked);
    EXPECT_NEAR(won, 0.8 * staked, 3 * std::sqrt(variance));
    // Guards the check above: if the allowed error grew to 5 percent of the stakes, passing it
    // would say little about the rate.
    EXPECT_LT(3 * std::sqrt(variance), 0.05 * staked) << "the run is too short to tell rates apart";
    RecordProperty("return", std::to_string(static_cast<double>(won) / staked));
}

TEST_F(Economy, EverySeatsCoinsAddUpAtAPackagedTable) {
    constexpr int kSteps = 12'000;  // Five minutes.
    FishTrack::LoadAllTrackData();
    FishScript::LoadAllScriptData();
    FishLineup::LoadAllFishLieupData();
    FishRandSwatch::LoadAllRandSwatchData();
    FishToll_QX_Gate::LoadAllTollGateData();
    setCoins(2'000'000);
    enterLevel(3, true);
    // Cleared after the seats are filled, so the comparison at the end uses the amounts shown from
    // here on and needs an entry for each seat.
    screen.shownCoins.clear();
    std::map<int, int64_t> expected;
    for (uint16_t seat = 0; seat < kSeatCount; ++seat) {
        server.OnChangeCannon(seat, 100);
        expected[seat] = Server::getSeatScore(seat)->lScore;
    }

    int catches = 0;
    for (int step = 0; step < kSteps; ++step) {
        server.Update();
        if (server.getVCFish().empty()) continue;
        const auto seat = static_cast<uint16_t>(step % kSeatCount);
        std::vector<FishInfo> net(RandInt(0, 3));
        for (FishInfo& fish : net) {
            // Fish are drawn independently of each other, so one net can name the same fish twice.
            const Fish_QX_Base* target = RandElement(server.getVCFish());
            fish = {target->mainId(), target->memberIndex()};
        }
        // Leaves only this shot's replies, so the cost and the catch read below belong to it and
        // are not counted twice.
        screen.game.clear();
        // Each shot has the number 7, which works only if the hit that follows settles it before
        // the number comes round again.
        ASSERT_TRUE(fire(7, seat));
        hit(7, net, seat);
        expected[seat] -= screen.game.last<CMD_S_Shot>(GameReply::Shot).multiple;
        if (screen.game.count(GameReply::Catch) == 0) continue;
        expected[seat] += lastCatch().coins;
        ++catches;
    }

    // Without enough catches the sums would mostly show stakes being taken off, and the payouts
    // would hardly be tested.
    EXPECT_GT(catches, 500);
    EXPECT_EQ(screen.shownCoins, expected);
    EXPECT_EQ(savedCoins(), expected[kMe]);
    EXPECT_TRUE(server.liveShots().empty());
}
