// Sitting down and leaving, cannons and skills.
#include "foundation/config/Server_QX_Config.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "server/ServerTest.h"
#include "server/core/ServerTimerId.h"

using namespace FishSpace;

using Seats = ServerTest;

TEST_F(Seats, SittingDownSeatsThreeRivalsAndThenThePlayerAtAFittingMultiple) {
    struct Case {
        int level;
        int64_t coins;
        int multiple;
    };
    // The multiple depends on the room as well as on the coins: 9'000'000 coins bring 1000 at
    // level 4 but only 50 at level 20.
    for (const Case c : {Case{1, 100, 1},
                         {1, 12'000, 20},
                         {1, 90'000, 50},
                         {2, 250'000, 200},
                         {4, 9'000'000, 1000},
                         {20, 9'000'000, 50}}) {
        SCOPED_TRACE(c.level);
        sitDown(c.level, c.coins, static_cast<uint16_t>(c.multiple));
        // sitDown has already seated everyone and cleared the replies, so this second seating
        // alone accounts for those counted below. The last of them must be the player's.
        server.UserSitdown(kMe);
        const auto own = screen.game.last<CMD_S_UserInfo>(GameReply::SeatInfo);
        EXPECT_EQ(screen.game.count(GameReply::SeatInfo), kSeatCount);
        EXPECT_EQ(std::tuple(own.seat, own.coins, own.multiple), std::tuple(kMe, c.coins, c.multiple));
    }
}

// A rival's catch rate is its room's, moved up or down by a luck that is drawn again every 10 to 29 seconds.
TEST_F(Seats, ARivalsLuckComesAndGoesAroundItsRoomsRate) {
    const SysCfg& config = *Server_QX_Config::sharedCfg();
    // Each level is paired with the index of its room's base rate in androidRate.
    for (const auto& [level, rateKey] : {std::pair{1, 0}, {3, 2}, {20, 4}}) {
        SCOPED_TRACE(level);
        enterLevel(level, false);
        std::set<int> lucks;
        int draws = 0;
        for (int second = 0, left = 0; second < 300; ++second) {
            // left takes the new reading and before keeps the previous one. The timer only counts
            // down, so a higher reading means that a new luck was drawn. The first pass compares
            // with 0 and counts the draw that was already running.
            const int before = std::exchange(left, server.GetTimerLeftTime(ServerTimerId::FirstBotLuck + kBot));
            ASSERT_TRUE(left > 0 && left <= 29'000 && left % 1000 == 0) << left;
            if (left > before) ++draws;
            // Undoes the rate's formula: the distance from the room's rate, in steps of
            // randFishDeadRate, must be a whole number.
            const float luck = (server.getBotRate(kBot) - config.androidRate[rateKey]) / config.randFishDeadRate;
            ASSERT_NEAR(luck, std::round(luck), 1e-4);
            lucks.insert(static_cast<int>(std::round(luck)));
            server.UpdateTimer(1000);
        }
        // Over 300 seconds, intervals of 29 seconds give at least 10 draws, and intervals of 10
        // seconds at most 31.
        EXPECT_THAT(draws, testing::AllOf(testing::Ge(300 / 29), testing::Le(300 / 10 + 1)));
        EXPECT_THAT(lucks, testing::AllOf(testing::SizeIs(testing::Gt(1)), testing::IsSubsetOf({-1, 0, 1})));
    }
}

TEST_F(Seats, OnlyTheNextCannonCanBeUnlockedAndOnlyAtItsPrice) {
    sitDown(2, 2'000'000, 10);
    EXPECT_FALSE(server.OnChangeCannon(kMe, 9));
    EXPECT_FALSE(server.OnChangeCannon(kMe, 20000));

    const UnLockCannon row = *g_GlobalUnits.getNextLockCannon(kMaxCannonMultiple);
    // The request repeats the prices of the row, and the server compares them with its own. Each
    // refusal below spoils a single condition, so the order of the grants matters.
    const CMD_C_UnlockCannon request{row.multiple, row.pearlPrice, row.coinPrice};
    server.UpdateServerScore(0, true, 0, row.pearlPrice);
    EXPECT_FALSE(send(GameRequest::UnlockCannon, request)) << "the player's level is too low";
    // Enough experience for the level, so that from here on only the request itself can be at
    // fault.
    server.UpdateServerScore(0, true, 1'000'000'000'000);
    EXPECT_FALSE(send(GameRequest::UnlockCannon, CMD_C_UnlockCannon{30000, row.pearlPrice, row.coinPrice}));
    EXPECT_FALSE(send(GameRequest::UnlockCannon, CMD_C_UnlockCannon{row.multiple, 0, row.coinPrice}));
    EXPECT_TRUE(send(GameRequest::UnlockCannon, request));
    // The price is taken once; the refused requests cost nothing.
    EXPECT_EQ(coins(), 2'000'000 - row.coinPrice);
    EXPECT_EQ(Server::getMeScore()->wUnlockMultiple, row.multiple);
}

TEST_F(Seats, AFreezeUsesAChargeAndHoldsUpTheTableButNotOtherSkills) {
    sitDown(1, 1000, 1);
    SkillPropHelper::share()->SetSkill(SkillId::Freeze, 1);
    SkillPropHelper::share()->SetSkill(SkillId::LockOn, 1);
    // The lock-on starts first, so that its timer is already running when the freeze comes.
    EXPECT_TRUE(send(GameRequest::UseSkill, CMD_C_Skill{kMe, SkillId::LockOn}));
    const int lockOnMs = server.GetTimerLeftTime(ServerTimerId::FirstSkill);
    EXPECT_TRUE(send(GameRequest::UseSkill, CMD_C_Skill{kMe, SkillId::Freeze}));
    const int freezeMs = 1000 * screen.game.last<CMD_S_Skill>(GameReply::SkillState).seconds;
    EXPECT_EQ(server.GetTimerLeftTime(ServerTimerId::FirstSkill), lockOnMs);
    // The table's timers are pushed back by the length of the freeze: with a freeze of 10 seconds
    // the save is due in 70'000 ms instead of 60'000. The lock-on timer above keeps its time.
    EXPECT_EQ(server.GetTimerLeftTime(ServerTimerId::SaveDailyRecords), 60'000 + freezeMs);

    EXPECT_FALSE(send(GameRequest::UseSkill, CMD_C_Skill{kMe, SkillId::Freeze}));
    EXPECT_FALSE(screen.game.last<CMD_S_Skill>(GameReply::SkillState).started);

    // A fish without a track leaves at its first step.
    const FishInfo fish = addFish(2);
    // Each step is 25 ms and the loop stops one step short of the end: 399 steps for a freeze of
    // 10 seconds. The fish must still be there; the two steps after that end the freeze and let it
    // move.
    for (int ms = 25; ms < freezeMs; ms += 25) server.Update();
    EXPECT_TRUE(server.FindFish(fish));
    server.Update();
    server.Update();
    EXPECT_FALSE(server.FindFish(fish));
    EXPECT_EQ(screen.game.last<CMD_S_SkillOver>(GameReply::SkillOver).skill, SkillId::Freeze);
}

TEST_F(Seats, LeavingEndsTheSkillsAndKeepsTheMinutelySave) {
    sitDown(1, 1000, 1);
    // The rival uses the skills here, so leaving has to end those of other seats too.
    for (const uint8_t skill : {SkillId::LockOn, SkillId::Freeze})
        send(GameRequest::UseSkill, CMD_C_Skill{kBot, skill});
    fire(1);
    server.UserLeavel();
    EXPECT_EQ(screen.game.count(GameReply::SkillOver), 2);
    EXPECT_EQ(g_GlobalUnits.m_ownSeat, kOwnSeat);
    EXPECT_TRUE(server.liveShots().empty());

    LocalData_QX_Helper::setLowReceive("");
    // A full minute after leaving, the save must still run, while the skills that were ended must
    // not report their end a second time.
    server.UpdateTimer(60'000);
    EXPECT_NE(LocalData_QX_Helper::getLowReceive(), "");
    EXPECT_EQ(screen.game.count(GameReply::SkillOver), 2);
}
