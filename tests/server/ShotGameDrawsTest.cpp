// The draws that the table's shot counters earn: the server pays one only when it is due.
#include "activity/goldfinger/GoldFingerHelper.h"
#include "server/ServerTest.h"

using ShotGameDraws = ServerTest;

namespace {

void countShots(int shots) {
    for (int shot = 0; shot < shots; ++shot) GoldFingerHelper::share()->SetShootTimes();
}

}  // namespace

TEST_F(ShotGameDraws, TheGoldFingerTurnsOnlyWhenTheShotsHaveEarnedIt) {
    setCoins(30'000);
    GoldFingerHelper::share()->InitShootTimes();
    countShots(1000);
    EXPECT_FALSE(send(LobbyRequest::GoldFinger)) << "a thousand shots are not yet more than a thousand";
    EXPECT_EQ(coins(), 30'000);
    EXPECT_EQ(screen.lobby.count(LobbyReply::GoldFinger), 0);

    countShots(1);
    const int64_t gain = gainOf(LobbyRequest::GoldFinger);
    ASSERT_EQ(screen.lobby.count(LobbyReply::GoldFinger), 1);
    const auto draw = screen.lobby.last<GoldFingerReply>(LobbyReply::GoldFinger);
    const std::map<int, int64_t> coinsOfSector{{1, 30'000}, {5, 10'000}};
    EXPECT_EQ(gain, coinsOfSector.contains(draw.sector) ? coinsOfSector.at(draw.sector) : 0) << draw.sector;
    EXPECT_EQ(draw.coins, draw.sector == GoldFingerHelper::kDoubleSector ? gain : 0);

    // A second ask, as from a wheel whose button was not locked, draws nothing.
    const int64_t balance = coins();
    EXPECT_FALSE(send(LobbyRequest::GoldFinger));
    countShots(2000);
    EXPECT_FALSE(send(LobbyRequest::GoldFinger)) << "the second wheel of a day needs more than two thousand";
    EXPECT_EQ(coins(), balance);
    EXPECT_EQ(screen.lobby.count(LobbyReply::GoldFinger), 1);

    countShots(1);
    EXPECT_TRUE(send(LobbyRequest::GoldFinger));
    EXPECT_EQ(screen.lobby.count(LobbyReply::GoldFinger), 2);
}
