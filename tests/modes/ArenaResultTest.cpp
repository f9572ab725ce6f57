// The end of an arena match: its settlement pays the prize and, in the first mode, does the medal of the place won,
// and the result, which shows the coins won, waits for them to be on the disk.
#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/match/dialogs/MatchResult_QX_Dialog.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "engine/storage/Files.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "support/ClaimWatch.h"
#include "support/FullDisk.h"
#include "support/ScreenTest.h"

using namespace engine;

namespace {

class ArenaResult : public ScreenTest {
protected:
    // Into a match of the second mode's first room, far ahead of the rivals.
    ArenaResult() : ArenaResult(*Match_New_QX_Helper::share(), 1) {}
    // The same in a room of either mode.
    ArenaResult(MatchState& match, int room) : m_match(match) {
        auto* server = FishSpace::Fishes_QX_ManageServer::share();
        server->UpdateServerScore(30'000 - server->getRealScore());
        match.setRoom(room);
        match.init();
        GameLoad_QX_Layer::open(room);
        play(
            "until MatchWait_QX_Dialog 10\n"
            "within 12 closed MatchWait_QX_Dialog\n"
            "grant points 1000000 own");
        EXPECT_TRUE(Files::finishSaves());
    }

    // The clock runs out, and the result opens or the player is told that it was not saved.
    ClaimSeen stop(const std::vector<std::string>& saves = {"UserDefaults.json"}) {
        const int64_t coins = FishSpace::Fishes_QX_ManageServer::share()->getRealScore();
        m_match.matchStop();
        const ClaimSeen seen =
            watchClaim([this] { play("wait 0.017"); },
                       [this] { return !m_driver.find("MatchResult_QX_Dialog").empty(); }, saves, 10 * 60);
        EXPECT_GT(FishSpace::Fishes_QX_ManageServer::share()->getRealScore(), coins);
        return seen;
    }

    MatchState& m_match;
};

// The first mode's second room, won: the medal of its first place (11) is done as the match ends.
class ArenaPlace : public ArenaResult {
protected:
    ArenaPlace() : ArenaResult(*Match_QX_Helper::share(), 2) {}

    static RewardStatus placeMedal() {
        const MedalLevel_QX_Helper* medals = MedalLevel_QX_Helper::share();
        for (int row = 0; const MedalInfo* task = medals->QX_getMedalInfo(row); ++row) {
            if (task->cbKind == MedalKind::MatchPlace && task->iTarget == Match_QX_Helper::placeMedalValue(2, 1))
                return task->cbStatus;
        }
        ADD_FAILURE() << "no medal for the first place of the second room";
        return RewardStatus::Open;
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

// The medal rides in the prize's own commit: a kill or a cut between the two can no longer pay the prize and lose the
// medal that the medals page then shows as done.
TEST_F(ArenaPlace, ThePlacesMedalIsOnTheDiskWithThePrize) {
    const ClaimSeen seen = stop({"UserDefaults.json", "MedalLevel.dat"});
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.landedFirst) << "the result showed with the place's medal not yet on the disk";
    EXPECT_EQ(placeMedal(), RewardStatus::Claimable);
}

}  // namespace
