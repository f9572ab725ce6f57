// Which shots are accepted, and what impacts kill and pay.
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/ServerTest.h"

using namespace FishSpace;

using Shots = ServerTest;

TEST_F(Shots, AShotIsChargedAtTheSeatsMultipleAndOnlyOnce) {
    sitDown(2, 1000, 20);
    // A fire power of 3 charges three times the multiple: 3 * 20 = 60, which leaves 940 of the
    // 1000 coins.
    g_GlobalUnits.m_firePower = 3;
    // The request claims a multiple of 500 and a doubled shot. The server uses the seat's own 20
    // and does not double.
    EXPECT_TRUE(send(GameRequest::Fire, CMD_C_ShotReq{kMe, 5, 500, true}));
    const auto shot = screen.game.last<CMD_S_Shot>(GameReply::Shot);
    EXPECT_EQ(shot.multiple, 20);
    EXPECT_FALSE(shot.doubled);

    EXPECT_FALSE(fire(5)) << "the id is still in flight";
    EXPECT_FALSE(send(GameRequest::Fire, CMD_C_ShotReq{kMe, 6, 9})) << "below the level's lowest multiple";
    EXPECT_FALSE(send(GameRequest::Fire, CMD_C_ShotReq{kMe, 6, 10001}));
    EXPECT_FALSE(send(GameRequest::Fire, CMD_C_ShotReq{4, 6, 20})) << "no such seat";
    // Only the first shot was paid; none of the refusals took coins.
    EXPECT_EQ(savedCoins(), 940);
}

TEST_F(Shots, TooFewCoinsAreReportedOnceNoBulletCanBringMore) {
    sitDown(1, 15, 10);
    EXPECT_TRUE(fire(1));
    // The first shot leaves 5 coins, too few for another at 10. Nothing is reported yet, because
    // the bullet in flight might still win some.
    EXPECT_FALSE(fire(2));
    EXPECT_EQ(screen.game.count(GameReply::TooFewCoins), 0);
    // The bullet ends without a catch, so the next refusal is final and is reported.
    EXPECT_TRUE(hit(1, {}));
    EXPECT_FALSE(fire(2));
    EXPECT_EQ(screen.game.count(GameReply::TooFewCoins), 1);

    sitDown(12, 0, 10);
    EXPECT_TRUE(fire(2)) << "the ladder does not check";
}

TEST_F(Shots, ACoinCeilingRefusesExceptInTheRoomThatWarnsOnce) {
    for (const auto& [level, secondShotPasses] : {std::pair{2, true}, {3, false}}) {
        // The balance is set exactly to the ceiling, which already refuses the shot.
        sitDown(level, ThroughTask_QX_Helper::share()->getThroughTaskInfo(level)->MaxScore, 100);
        EXPECT_FALSE(fire(level));
        // Level 2 warns once and then lets the same shot through, so one report is expected. Level
        // 3 refuses both shots and reports each.
        EXPECT_EQ(fire(level), secondShotPasses);
        EXPECT_EQ(screen.game.count(GameReply::CoinCeiling), secondShotPasses ? 1 : 2);
    }
}

TEST_F(Shots, ASimulatedSeatNeedsCoinsAndKeepsFifteenBulletsInFlightAtMost) {
    sitDown(1, 100, 1);
    server.OnChangeCannon(kBot, 10);
    // Fifteen shots at 10 cost 150 and leave 15 coins. The two misses further down free two places
    // in flight, but the coins last for one more shot: 15 - 10 = 5, and 5 is too few.
    Server::getOtherUserScore(kBot)->lScore = 165;
    // The sixteenth is dropped unseen and uncharged, but as handled: the seat only fires too fast.
    for (uint16_t id = 1; id <= 16; ++id) EXPECT_TRUE(fire(id, kBot)) << id;
    EXPECT_EQ(screen.game.count(GameReply::Shot), 15);
    EXPECT_EQ(Server::getOtherUserScore(kBot)->lScore, 15);
    hit(1, {}, kBot);
    hit(2, {}, kBot);
    EXPECT_TRUE(fire(1, kBot));
    EXPECT_FALSE(fire(2, kBot));
    EXPECT_EQ(screen.shownCoins[kBot], 5);
    EXPECT_EQ(coins(), 100);
}

// Every ordinary fish that is hit dies here. The share is written in the constructor, before a
// test can shoot.
class CertainShots : public ServerTest {
protected:
    CertainShots() { setHouseShare(kCertainKills); }
};

TEST_F(CertainShots, ABulletAndAFishEachPayOnce) {
    sitDown(1, 1000, 10);
    const FishInfo fish = addFish(5);
    // The same fish is named twice, along with an id that does not exist. It pays once, 5 * 10 =
    // 50, and the unknown id is ignored.
    EXPECT_EQ(shoot({fish, fish, {999, 0}}), 50);
    EXPECT_THAT(listedFish(lastCatch()), testing::ElementsAre(fish));
    EXPECT_FALSE(hit(1, {addFish(5)})) << "the bullet is spent";
    EXPECT_EQ(shoot({fish}), 0) << "the fish is dead, though not yet erased";
}

TEST_F(CertainShots, SpecialKindsPayByTheirOwnRules) {
    struct Case {
        int kind;
        int pays;
        int kills;
    };
    // The net holds a 3, the special fish (of type 5) and a 5; outside it swim a 5, a 7 and an R-score fish.
    for (const Case c : {Case{FishKind::Boss, 3 + 100 + 5, 3},
                         {FishKind::Immortal, 3 + 5, 2},
                         {FishKind::RedBag, 3 + 5, 3},
                         {FishKind::SameBomb, 3 + 3 * 5, 4},
                         {FishKind::ScreenBomb, 100 + 5 + 5 + 7, 4}}) {
        SCOPED_TRACE(c.kind);
        sitDown(1, 1000, 2);
        for (int type : {5, 7}) addFish(type);
        // No row includes this fish in its sum or its kills, so even the screen bomb has to pass
        // it over.
        addFish(1, FishKind::FirstRScore);
        EXPECT_EQ(shoot({addFish(3), addFish(5, c.kind), addFish(5)}), 2 * c.pays);
        EXPECT_EQ(lastCatch().count, c.kills);
    }
}

TEST_F(CertainShots, LightningFishDieTogetherAndPayOnce) {
    sitDown(1, 1000, 10);
    // Replaces the file that sitDown wrote, so the special fish have to be read again before the
    // lightning is opened.
    writeContent("toll1_task.ini", "[7]\nPLIST_NAME=a\nFISHKIND=4\n");
    Fish_QX_Task& special = *Fish_QX_Task::share();
    special.readConfig(1);
    special.setOpen(FishKind::Lightning, true);
    const std::vector<FishInfo> fish{addFish(4), addFish(4), addFish(4)};
    for (const FishInfo one : fish) special.AtvTaskFish(server.FindFish(one));

    // The net names two of the three, yet the whole group dies: 3 * 4 * 10 = 120. The catch is
    // reported to the lobby once for the group.
    EXPECT_EQ(shoot({fish[0], fish[1]}), 120);
    EXPECT_THAT(listedFish(lastCatch()), testing::ElementsAreArray(fish));
    EXPECT_EQ(screen.lobby.count(LobbyReply::TaskFishCaught), 1);
}

TEST_F(CertainShots, ABombOnACrowdedTableKillsAndPaysForMoreThanItsRecordNames) {
    sitDown(1, 1000, 1);
    for (int i = 0; i < 250; ++i) addFish(2);
    // All 251 fish are of type 2 and die together, 251 * 2 = 502. The record has room for
    // kMaxFishPerRecord names, which limits the list but not the pay.
    EXPECT_EQ(shoot({addFish(2, FishKind::SameBomb)}), 502);
    EXPECT_EQ(lastCatch().count, kMaxFishPerRecord);
    EXPECT_EQ(server.GetAllFishScore(), 0);
}

TEST_F(CertainShots, BigFishDropTicketsAndFinishTheLevelsTask) {
    sitDown(11, 1000, 1);
    const int lotteryTickets = Raffle_QX_Helper::share()->getLotteryCount();
    const int seaTickets = props(Prop_SeaLottery);
    // Each of these catches brings one lottery ticket, and the sixteenth also brings the sea
    // ticket.
    for (int i = 0; i < 16; ++i) shoot({addFish(50)});
    EXPECT_EQ(Raffle_QX_Helper::share()->getLotteryCount(), lotteryTickets + 16);
    EXPECT_EQ(props(Prop_SeaLottery), seaTickets + 1);
    EXPECT_EQ(lastCatch().wonSeaTicket, 1);

    const ThroughTaskInfo task = *ThroughTask_QX_Helper::share()->getThroughTaskInfo(11);
    // Starts at 1 and so stops one catch short of the task.
    for (int i = 1; i < task.FishCount; ++i) shoot({addFish(task.FishType)});
    // Earlier saves are finished first, so what is found on disk afterwards comes from the final
    // catch.
    ASSERT_TRUE(engine::Files::finishSaves());
    // The reward is on disk with the catch that finishes the task, before any dialog is claimed, and only once.
    EXPECT_EQ(shoot({addFish(task.FishType)}), task.FishType + task.Reward);
    EXPECT_EQ(savedCoins(), coins());
    expectBothGenerationsAlike({"ThroughTask.dat", "UserDefaults.json", "MedalLevel.dat"});
    EXPECT_EQ(shoot({addFish(task.FishType)}), task.FishType);
    EXPECT_EQ(screen.lobby.count(LobbyReply::LevelTaskDone), 1);
    EXPECT_EQ(screen.lobby.last<AmountRecord>(LobbyReply::LevelTaskDone).amount, task.Reward);
}

TEST_F(CertainShots, ABoxBombPaysWithinItsBudgetAndLeavesLaterHitsAlone) {
    sitDown(1, 0, 1);
    const CMD_C_Impact bomb{.seat = kMe, .kind = kFirstBoxBombImpact};
    EXPECT_TRUE(send(GameRequest::Impact, bomb));
    EXPECT_EQ(coins(), 10'000) << "the base amount needs no fish";

    // Each fish counts 60 times 100 against a budget of 40000, so six of the ten can die.
    std::vector<FishInfo> fish{addFish(1, FishKind::ScreenBomb)};
    for (int i = 0; i < 10; ++i) fish.push_back(addFish(60));
    // A seventh fish would bring the sum to 42'000, over the budget. The screen bomb in the list
    // adds nothing to the pay.
    send(GameRequest::Impact, naming(bomb, fish));
    EXPECT_EQ(lastCatch().coins, 10'000 + 6 * 6000);
    EXPECT_TRUE(lastCatch().boxBomb);

    send(GameRequest::SkillImpact, naming(CMD_C_SkillImpact{.multiple = 3}, {addFish(5)}));
    // The impact carries its own multiple, 3 * 5 = 15, and nothing of the box bomb's amount or
    // mark may be left over in it.
    EXPECT_EQ(lastCatch().coins, 15);
    EXPECT_FALSE(lastCatch().boxBomb);
}

TEST_F(Shots, OnlyTheSubmarineKillsWithoutLuckAndOnlyUpToItsLimit) {
    // A share of 100 makes the kill rate 0, so whatever dies below was not killed by luck.
    setHouseShare(100);
    sitDown(1, 1000, 1);
    const std::vector<FishInfo> fish{addFish(1, FishKind::Immortal), addFish(2), addFish(3), addFish(4)};
    fire(kSubmarineBulletId);
    // An ordinary impact with the submarine's bullet id gets no certain kill.
    hit(kSubmarineBulletId, fish);
    EXPECT_EQ(screen.game.count(GameReply::Catch), 0);

    countPosts("SetSubmarineValid");
    // Of the limit of 1000, 400 are already paid, which leaves 600. The immortal fish is passed
    // over, types 2 and 3 pay 200 + 300 = 500, and type 4 would need another 400.
    send(GameRequest::SubmarineImpact,
         naming(CMD_C_SubmarineImpact{.multiple = 100, .limit = 1000, .paid = 400}, fish));
    EXPECT_EQ(lastCatch().coins, 500);
    EXPECT_EQ(posts["SetSubmarineValid"], 1);
}

TEST_F(Shots, TheBossPoolGrowsWithMissesAndGoesToTheKill) {
    setHouseShare(100);
    sitDown(4, 1'000'000, 1000);
    const FishInfo boss = addFish(1, FishKind::Boss);
    // With a kill rate of 0 all three shots miss, and each adds 50 to the pool at a multiple of
    // 1000.
    for (int i = 0; i < 3; ++i) shoot({boss});
    // The multiple of 1 applies to the boss's own 100 while the pool is paid as it stands, 250 in
    // all. The kill empties the pool.
    send(GameRequest::SubmarineImpact, naming(CMD_C_SubmarineImpact{.multiple = 1, .limit = 1000}, {boss}));
    EXPECT_EQ(lastCatch().coins, 100 + 3 * 50);
    EXPECT_EQ(VipLevel_QX_Helper::share()->GetBossScore(), 0);
}
