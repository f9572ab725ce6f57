// The end of an arena match: its settlement pays the prize, and the result, which shows the coins won, waits for them
// to be on the disk.
#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/match/dialogs/MatchResult_QX_Dialog.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "engine/storage/Files.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "support/ClaimWatch.h"
#include "support/FullDisk.h"
#include "support/ScreenTest.h"

using namespace engine;

namespace {

class ArenaResult : public ScreenTest {
protected:
    // Into a match of the second mode's first room, far ahead of the rivals.
    ArenaResult() {
        auto* server = FishSpace::Fishes_QX_ManageServer::share();
        server->UpdateServerScore(30'000 - server->getRealScore());
        Match_New_QX_Helper* match = Match_New_QX_Helper::share();
        match->setRoom(1);
        match->init();
        GameLoad_QX_Layer::open(1);
        play(
            "until MatchWait_QX_Dialog 10\n"
            "within 12 closed MatchWait_QX_Dialog\n"
            "grant points 1000000 own");
        EXPECT_TRUE(Files::finishSaves());
    }

    // The clock runs out, and the result opens or the player is told that it was not saved.
    ClaimSeen stop() {
        const int64_t coins = FishSpace::Fishes_QX_ManageServer::share()->getRealScore();
        Match_New_QX_Helper::share()->matchStop();
        const ClaimSeen seen = watchClaim([this] { play("wait 0.017"); },
                                          [this] { return !m_driver.find("MatchResult_QX_Dialog").empty(); },
                                          {"UserDefaults.json"}, 10 * 60);
        EXPECT_GT(FishSpace::Fishes_QX_ManageServer::share()->getRealScore(), coins);
        return seen;
    }
};

TEST_F(ArenaResult, TheResultOpensOnceThePrizeIsOnTheDisk) {
    const ClaimSeen seen = stop();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.landedFirst) << "the result showed the prize before it was on the disk";
}

// On a full disk the result never opens and the player is told; the settlement lands once there is room, and the
// back key leaves the table.
TEST_F(ArenaResult, AResultThatCannotLandShowsNothing) {
    const ClaimSeen seen = onFullDisk([this] { return stop(); });
    EXPECT_FALSE(seen.shown);
    EXPECT_TRUE(seen.told);
    Pop_QX_Dialog::RemoveSimpleMsg();
    play("wait 1\nexpect closed MatchResult_QX_Dialog");
    EXPECT_TRUE(Files::finishSaves());
    EXPECT_TRUE(isOnDisk("UserDefaults.json"));
    play("back\ntap MatchExit_QX_Dialog/Btn_Exit\nuntil Plaza_QX_Layer");
}

}  // namespace
