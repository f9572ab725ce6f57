// The two arena modes: their state, and the server's side of a match.
#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "QX_GameView/match/model/Player_QX_Helper.h"
#include "model/rank/Feat_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/ServerTest.h"

using namespace testing;

namespace {

// Plays the two arena modes through the server and through their own helpers. Both helpers are the
// shared instances, the same ones the server acts on, so a test can set a score or the clock
// directly and then see how the server answers a shot or a request. A test that needs a match
// running calls begin first, while those on saved balances and simulated players go straight to
// the helpers.
class Match : public ServerTest {
protected:
    void begin(MatchState& match, int room) {
        match.setRoom(room);
        match.setOwnSeat(kMe);
        match.init();
        sitDown(1, 50'000, 10);
        for (int seat = 0; seat < kSeatCount; ++seat) match.ready(seat);
    }

    Match_QX_Helper& first = *Match_QX_Helper::share();
    Match_New_QX_Helper& second = *Match_New_QX_Helper::share();
};

}  // namespace

TEST_F(Match, FirstModeRunsFromTheFeeToThePrize) {
    countPosts("MatchStop");
    begin(first, 2);
    // The fee takes 50,000 down to 40,000, the balance that the shots below must leave untouched.
    EXPECT_EQ(gainOf(LobbyRequest::MatchStart, MatchStartRequest{2, 10'000}), -10'000);

    std::map<int, int> multipleAfterShot;
    for (int shot = 1; shot <= Match_QX_Helper::kBulletsPerSeat; ++shot) {
        shoot({addFish(2)});
        server.ClearAllElement();
        multipleAfterShot[shot] = Server::getRealCannon();
    }
    // The multiple steps up with the 200th and the 400th shot themselves: shot 199 leaves it at
    // 10, shot 200 at 20.
    EXPECT_THAT(multipleAfterShot, IsSupersetOf({Pair(199, 10), Pair(200, 20), Pair(399, 20), Pair(400, 30)}));
    // Comes to 12,960; catches are a matter of chance, hence the margin of 1,500 either way.
    EXPECT_NEAR(first.QX_getScore(kMe), 1.08 * 200 * (10 + 20 + 30), 1500);
    EXPECT_EQ(coins(), 40'000) << "shots and catches leave the coins alone";
    EXPECT_FALSE(send(GameRequest::Impact, naming(CMD_C_Impact{kMe, 1, 0, kFirstBoxBombImpact}, {addFish(2)})));
    EXPECT_FALSE(send(LobbyRequest::MatchEnd)) << "the clock still runs";

    // Two seconds left and 3.5 run: the clock passes its end, and the stop must still be posted
    // only once.
    first.setTime(2);
    run(3.5);
    EXPECT_EQ(posts["MatchStop"], 1);
    EXPECT_EQ(gainOf(LobbyRequest::MatchEnd), 27'000);
    EXPECT_EQ(Feat_QX_Helper::share()->getFeatCount(), 60);
}

TEST_F(Match, TiesGoToTheLowerSeatAndVipsEarnMoreFeat) {
    begin(first, 4);
    // Seats 0 and 1 tie at 800, so the player's place of 2 below means that seat 0 went ahead.
    for (const auto& [seat, score] : {std::pair{0, 800}, {1, 800}, {2, 100}, {3, 500}}) first.addScore(seat, score);
    first.matchStop();
    VipLevel_QX_Helper::share()->setPayMoney(VipLevel_QX_Helper::getMoneyByLevel(10));
    EXPECT_THAT(*first.getResult(), FieldsAre(2, 1'000'000, 10, 135));
    first.setOwnSeat(3);
    EXPECT_THAT(*first.getResult(), FieldsAre(3, 0, 0, 0));
}

TEST_F(Match, ARoomsSavedBalanceSetsItsRate) {
    first.setRoom(3);
    // The net 399,799 still gives 1.08; the single coin added below makes it 399,800 and drops the
    // rate to 0.98.
    first.addBuffer(401'799);
    first.subBuffer(2000);
    EXPECT_FLOAT_EQ(first.getRate(), 1.08f);
    first.addBuffer(1);

    // A new object shares no members with the first, so it has no rate until setRoom picks the
    // room whose balance was saved.
    Match_QX_Helper restarted;
    EXPECT_EQ(restarted.getRate(), 0);
    restarted.setRoom(3);
    EXPECT_FLOAT_EQ(restarted.getRate(), 0.98f);
}

TEST_F(Match, SecondModeChargesTheRoomsMultipleAndARefusedShotStaysRefused) {
    begin(second, 2);
    EXPECT_TRUE(fire(1));
    EXPECT_EQ(coins(), 50'000 - 100);

    int hits = 0;
    for (; !second.getIsBreakdown(kMe); ++hits) second.subShield(kMe);
    EXPECT_THAT(hits, AnyOf(6, 7));
    EXPECT_FALSE(fire(2));
    for (int tick = 1; tick <= 10; ++tick) EXPECT_EQ(second.updateChargeTime(kMe), tick == 10);
    EXPECT_TRUE(fire(2));

    setCoins(99);
    EXPECT_FALSE(fire(3));
    EXPECT_EQ(screen.game.count(GameReply::TooFewCoins), 1);
    // Counts shots 1 and 2 only: neither the try during the breakdown nor the one with 99 coins
    // adds to it.
    EXPECT_EQ(server.getShotCount(kMe), 2);
}

TEST_F(Match, BombsChargeUpToThreeAndAimAtTheLeader) {
    begin(second, 1);
    second.addBombPercent(0, 250);
    EXPECT_EQ(std::pair(second.getBombCount(0), second.getBombPercent(0)), std::pair(2, 50));
    // 50 + 160 is 210, enough for two more bombs, but the third fills the store and the rest of
    // the charge is dropped.
    second.addBombPercent(0, 160);
    EXPECT_EQ(std::pair(second.getBombCount(0), second.getBombPercent(0)), std::pair(3, 0));

    // More than 32 bits hold, so a narrowed score would lose seat 2 its lead.
    second.addScore(2, 5'000'000'000);
    second.addScore(3, 10);
    EXPECT_EQ(second.getBombTarget(0), 2);
    EXPECT_EQ(second.getBombTarget(2), 3);
    while (!second.getIsBreakdown(2)) second.subShield(2);
    // With the leader broken down there is no target at all; the aim does not pass on to seat 3.
    EXPECT_EQ(second.getBombTarget(0), std::nullopt);

    second.setIsPause(true);
    run(3);
    EXPECT_EQ(second.getTime(), MatchState::kMatchSeconds);
}

TEST_F(Match, SimulatedPlayersFitTheirRoom) {
    const Player_QX_Helper& players = *Player_QX_Helper::share();
    for (const int room : {1, 2, 3, 4, 5, 11, 30}) {
        // randCannon and the two bounds are passed no room, so the room is also set in the global
        // state before the draws.
        g_GlobalUnits.m_currentToll = static_cast<uint8_t>(room);
        for (int i = 0; i < 300; ++i) {
            const int multiple = players.randCannon(players.randScore(room));
            ASSERT_THAT(multiple,
                        AllOf(Ge(Game_QX_Helper::GetCustomMinCannon()), Le(Game_QX_Helper::GetCustomMaxCannon())));
            ASSERT_TRUE(g_GlobalUnits.getLockCannon(static_cast<uint16_t>(multiple)));
            const int vip = VipLevel_QX_Helper::getVipLevel(players.randPayMoney(room));
            ASSERT_TRUE(room == 1 ? vip <= 4 : room <= 3 ? vip <= 9 : vip >= 1) << room;
        }
    }
}
