// The end of an arena match: its settlement pays the prize, and the result, which shows the coins won, waits for them
// to be on the disk.
#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/match/dialogs/MatchResult_QX_Dialog.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "engine/storage/Files.h"
#include "engine/widgets/Label.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "server/core/Fishes_QX_ManageServer.h"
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

    static bool isOnDisk(const std::string& name) {
        return Files::readPath(Files::writableFolder() + name) == Files::readSave(name);
    }

    static bool says(const std::string& text) {
        bool found = false;
        runningScene()->walk([&](Node* node) {
            if (const auto* label = dynamic_cast<const Label*>(node)) found |= label->text() == text;
        });
        return found;
    }

    // The clock runs out. Frame by frame until the result opens or the player is told that it was not saved: whether
    // the result opened, and with its coins on the disk.
    std::pair<bool, bool> stop() {
        const int64_t coins = FishSpace::Fishes_QX_ManageServer::share()->getRealScore();
        Match_New_QX_Helper::share()->matchStop();
        for (int frame = 0; frame < 10 * 60; ++frame) {
            play("wait 0.017");
            if (m_driver.find("MatchResult_QX_Dialog").size() > 0) {
                EXPECT_GT(FishSpace::Fishes_QX_ManageServer::share()->getRealScore(), coins);
                return {true, isOnDisk("UserDefaults.json")};
            }
            if (says(FileString::getStringByID(StringId::kClaimNotSaved))) return {false, false};
        }
        return {false, false};
    }
};

TEST_F(ArenaResult, TheResultOpensOnceThePrizeIsOnTheDisk) {
    const auto [opened, landed] = stop();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(landed) << "the result showed the prize before it was on the disk";
}

// On a full disk the result never opens and the player is told; the settlement lands once there is room, and the
// back key leaves the table.
TEST_F(ArenaResult, AResultThatCannotLandShowsNothing) {
    const auto [opened, landed] = onFullDisk([this] { return stop(); });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(says(FileString::getStringByID(StringId::kClaimNotSaved)));
    Pop_QX_Dialog::RemoveSimpleMsg();
    play("wait 1\nexpect closed MatchResult_QX_Dialog");
    EXPECT_TRUE(Files::finishSaves());
    EXPECT_TRUE(isOnDisk("UserDefaults.json"));
    play("back\ntap MatchExit_QX_Dialog/Btn_Exit\nuntil Plaza_QX_Layer");
}

}  // namespace
