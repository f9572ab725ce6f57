/*
 * Plays the drill game on the model alone, without its view: choosing a type starts a game, digs
 * draw rewards from its configuration, and the collected rewards are merged by kind. One test uses
 * the shipped configuration and another writes its own. The limit on rewards also depends on the
 * coins in the shared server score.
 */
#include <gmock/gmock.h>

#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/rank/HOF_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "support/EngineTest.h"

using Drill = EngineTest;

TEST_F(Drill, EachShippedDrillPaysAboutItsPrice) {
    constexpr int kGames = 400;
    Drill_QX_Helper drill;
    for (int type = 0; type < drill.kDrillTypes; ++type) {
        double paid = 0;
        for (int game = 0; game < kGames; ++game) {
            drill.setDrillType(type);
            // The digs go row by row: the one after the last column starts the next row at column
            // 0.
            for (int dig = 0; dig < drill.getHp(); ++dig) drill.getReward(dig % drill.kColumns, dig / drill.kColumns);
            paid += drill.getGrantedScore();
        }
        // On average a game must return between 0.7 and 1.7 times its price.
        EXPECT_NEAR(paid / kGames / drill.getDrillPrice(type), 1.2, 0.5) << type;
    }
}

TEST_F(Drill, ADigYieldsNothingWhenNoCellCanBeGranted) {
    writeContent("DrillConfig.ini", "[0]\nReward1=9999\nReward2=5\n[1]\nReward8=512\n[2]\nReward1=-4\n");
    Drill_QX_Helper drill;
    drill.setDrillType(0);
    for (int dig = 0; dig < 4; ++dig) drill.getReward(dig, 0);
    EXPECT_GE(drill.getGrantedScore(), 2000);
    EXPECT_EQ(drill.getReward(31, 15), DrillRewardInfo{});

    drill.setDrillType(1);
    EXPECT_EQ(drill.getReward(0, 0), (DrillRewardInfo{kDrillRewardDoubleCoins, 1}));
    EXPECT_EQ(drill.getReward(32, 0), DrillRewardInfo{});
    // The same cell paid a moment ago, so only the raised score can explain the empty reward.
    FishSpace::Fishes_QX_ManageServer::getMeScore()->lScore = 20000001;
    EXPECT_EQ(drill.getReward(0, 0), DrillRewardInfo{});

    for (int type : {2, 4, -1}) {
        drill.setDrillType(type);
        EXPECT_EQ(drill.getReward(0, 0), DrillRewardInfo{});
    }
    EXPECT_EQ(drill.getHp(), 0);
}

TEST_F(Drill, RewardsAreCollectedByKindAndBombsCountForTheHallOfFame) {
    Date_QX_Helper::setWebTime(localTime("2027-03-01 10:00:00"));
    Drill_QX_Helper drill;
    drill.setDrillType(0);
    // The kinds arrive unsorted and repeated: 1000 and 5000 merge into 6000, and the result is
    // ordered by kind.
    for (const DrillRewardInfo& won : {DrillRewardInfo{6, 1}, {1, 1000}, {3, 1}, {1, 5000}, {3, 1}}) drill.addReward(won);
    EXPECT_EQ(drill.getAllReward(), (std::vector<DrillRewardInfo>{{1, 6000}, {3, 2}, {6, 1}}));
    EXPECT_EQ(HOF_QX_Helper::share()->getPlayerScore(HOF_QX_Helper::kDigBoard), 2);
    drill.setDrillType(1);
    EXPECT_TRUE(drill.getAllReward().empty());
}
