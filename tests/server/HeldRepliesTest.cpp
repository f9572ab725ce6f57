// At a table, a claim's synced commit lands on the writer's thread and its replies wait for it: the request returns
// without the disk, no screen hears of the claim before it is on the disk, and one that does not land shows nothing.
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveTogether.h"
#include "engine/widgets/Label.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/scene/GameScene.h"
#include "model/reward/TimeBagHelper.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/ServerTest.h"
#include "support/FullDisk.h"

namespace {

class HeldReplies : public ServerTest {
protected:
    HeldReplies() {
        sitDown(1, 100'000, 1);
        server.setMode(Server::Mode::Table);
        engine::Files::syncSaves();
        engine::Director::instance().replaceScene(GameScene::create());
        runFrame();
    }

    static bool says(const std::string& text) {
        bool found = false;
        engine::Director::instance().runningScene()->walk([&](engine::Node* node) {
            if (const auto* label = dynamic_cast<const engine::Label*>(node)) found |= label->text() == text;
        });
        return found;
    }

    // The save as the game holds it and as it lies on the disk.
    static bool isOnDisk(const std::string& name) {
        return engine::Files::readPath(engine::Files::writableFolder() + name) == engine::Files::readSave(name);
    }

    // A sign-in and the player's torpedo: what each pays, the reply that shows it and the file of its mark.
    struct Claim {
        std::string name;
        std::function<void()> request;
        std::function<int()> replies;
        std::string markFile;
    };
    std::vector<Claim> claims() {
        return {{"sign-in",
                 [this] {
                     send(LobbyRequest::SignIn, SignInRequest{SignKind::Today, 0});
                 },
                 [this] { return screen.lobby.count(LobbyReply::SignIn); }, "DailyLand.dat"},
                {"torpedo",
                 [this] {
                     SkillPropHelper::share()->SetProp(Prop_BoxBomb0, 1);
                     ASSERT_TRUE(SkillPropHelper::share()->launchTorpedo(0));
                     send(GameRequest::Impact,
                          naming(CMD_C_Impact{.seat = kMe, .kind = kFirstBoxBombImpact}, {addFish(60)}));
                 },
                 [this] { return screen.game.count(GameReply::Catch); }, "SkillPropInfo.dat"}};
    }
};

// The request pays in memory at once and commits nothing on the game's thread; the reply comes at the end of the
// next frame, when the prize, its mark and the coins are on the disk.
TEST_F(HeldReplies, AClaimsReplyComesOnceItsCommitHasLanded) {
    for (const Claim& claim : claims()) {
        SCOPED_TRACE(claim.name);
        const int64_t before = coins();
        const size_t atOnce = engine::Files::commitsLandedAtOnce();
        claim.request();
        EXPECT_GT(coins(), before);
        EXPECT_EQ(claim.replies(), 0);
        runFrame();
        EXPECT_EQ(claim.replies(), 0);
        runFrame();
        EXPECT_EQ(claim.replies(), 1);
        EXPECT_TRUE(isOnDisk(claim.markFile));
        EXPECT_TRUE(isOnDisk("UserDefaults.json"));
        EXPECT_EQ(engine::Files::commitsLandedAtOnce(), atOnce);
    }
}

// A second tap while the first lands is refused by the mark set in memory, and both answers come in their order.
TEST_F(HeldReplies, ASecondClaimWhileTheFirstLandsPaysNothing) {
    const int64_t before = coins();
    send(LobbyRequest::SignIn, SignInRequest{SignKind::Today, 0});
    const int64_t paid = coins() - before;
    runFrame();
    send(LobbyRequest::SignIn, SignInRequest{SignKind::Today, 0});
    run(0.1);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(coins() - before, paid);
    EXPECT_EQ(screen.lobby.count(LobbyReply::SignIn), 2);
}

// The table shows the time bag ready until the reply of its claim comes, which at a table waits for the disk: a
// second tap meanwhile takes nothing, and the next bag is paid once its own wait has gone by.
TEST_F(HeldReplies, ASecondTimeBagBeforeTheFirstHasLandedTakesNothing) {
    TimeBagHelper& bags = *TimeBagHelper::share();
    const int first = bags.QX_GetCurrentBagScore();
    const int64_t before = coins();
    send(LobbyRequest::TimeBag, TimeBagRequest{});
    send(LobbyRequest::TimeBag, TimeBagRequest{});
    run(0.1);
    EXPECT_EQ(coins() - before, first);
    EXPECT_EQ(bags.QX_GetRemainTimes(), 1);
    EXPECT_EQ(screen.lobby.count(LobbyReply::TimeBag), 1);

    const int second = bags.QX_GetCurrentBagScore();
    run(bags.QX_GetCurrentGetTime());
    send(LobbyRequest::TimeBag, TimeBagRequest{});
    run(0.1);
    EXPECT_EQ(coins() - before, first + second);
    EXPECT_EQ(screen.lobby.count(LobbyReply::TimeBag), 2);
}

// On a full disk nothing of the claim shows and the player is told that it could not be saved; the commit is held
// and lands whole once there is room.
TEST_F(HeldReplies, AClaimThatCannotLandShowsNothing) {
    for (const Claim& claim : claims()) {
        SCOPED_TRACE(claim.name);
        onFullDisk([&] {
            claim.request();
            run(0.1);
        });
        EXPECT_EQ(claim.replies(), 0);
        EXPECT_TRUE(says(FileString::getStringByID(StringId::kClaimNotSaved)));
        EXPECT_FALSE(engine::Files::isSaved(claim.markFile));
        Pop_QX_Dialog::RemoveSimpleMsg();
        EXPECT_TRUE(engine::Files::finishSaves());
        EXPECT_TRUE(isOnDisk(claim.markFile));
        EXPECT_TRUE(isOnDisk("UserDefaults.json"));
    }
}

// The player's skill spends rather than gives: it shows at once, and its charge lands with its counts on the writer's
// thread.
TEST_F(HeldReplies, ASkillShowsAtOnceAndLandsOnTheWriter) {
    SkillPropHelper::share()->SetSkill(SkillId::Freeze, 1);
    engine::Files::syncSaves();
    const size_t atOnce = engine::Files::commitsLandedAtOnce();
    EXPECT_TRUE(send(GameRequest::UseSkill, CMD_C_Skill{.seat = kMe, .skill = SkillId::Freeze}));
    EXPECT_EQ(screen.game.count(GameReply::SkillState), 1);
    EXPECT_EQ(engine::Files::commitsLandedAtOnce(), atOnce);
    run(0.1);
    EXPECT_TRUE(isOnDisk("SkillPropInfo.dat"));
}

// A table that has gone by the landing is not told of the blast; one that has come since is not told either.
TEST_F(HeldReplies, AGameReplyGoesOnlyToTheTableThatWasThere) {
    RecordingScreen next;
    claims()[1].request();
    server.Init(nullptr, &next);
    run(0.1);
    EXPECT_EQ(screen.game.count(GameReply::Catch), 0);
    EXPECT_EQ(next.game.count(GameReply::Catch), 0);
    server.Unbind(&next);
}

// In the lobby a claim's request lands on the writer's thread as it does at a table: its reply comes at the end of
// the next frame, once the claim is on the disk, and one that cannot land shows nothing of it and says so.
TEST_F(HeldReplies, InTheLobbyAClaimsReplyWaitsForItsLandingToo) {
    server.setMode(Server::Mode::Lobby);
    const Claim signIn = claims()[0];
    const size_t atOnce = engine::Files::commitsLandedAtOnce();
    signIn.request();
    runFrame();
    EXPECT_EQ(signIn.replies(), 0);
    runFrame();
    EXPECT_EQ(signIn.replies(), 1);
    EXPECT_TRUE(isOnDisk(signIn.markFile));
    EXPECT_EQ(engine::Files::commitsLandedAtOnce(), atOnce);
}

TEST_F(HeldReplies, InTheLobbyAClaimThatCannotLandShowsNothing) {
    server.setMode(Server::Mode::Lobby);
    const Claim signIn = claims()[0];
    onFullDisk([&] {
        signIn.request();
        run(0.1);
    });
    EXPECT_EQ(signIn.replies(), 0);
    EXPECT_TRUE(says(FileString::getStringByID(StringId::kClaimNotSaved)));
    EXPECT_FALSE(engine::Files::isSaved(signIn.markFile));
}

// A VIP's top-up of the day, taken as the lobby sits the player down, lands on the writer's thread, but the seat that
// it comes with is no reply of it: the lobby has its seat at once, and keeps it when the top-up cannot land, as it
// would otherwise show no coins at all and refuse every room.
TEST_F(HeldReplies, AVipsTopUpLeavesTheLobbyItsSeatLandedOrNot) {
    server.setMode(Server::Mode::Lobby);
    const int paid = VipLevel_QX_Helper::getMoneyByLevel(2);
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "room");
        VipLevel_QX_Helper::share()->setPayMoney(paid);
        Server::getMeScore()->iPayMoney = paid;
        setCoins(100);
        engine::Files::syncSaves();
        // The second case on the next day, whose top-up is due again.
        if (fullDisk) engine::Clock::advance(std::chrono::hours(24));
        ASSERT_TRUE(server.isVipTopUpDue());
        const int seats = screen.game.count(GameReply::SeatInfo);
        const size_t atOnce = engine::Files::commitsLandedAtOnce();
        onFullDisk(
            [&] {
                server.UserSitdown(kMe);
                EXPECT_GT(screen.game.count(GameReply::SeatInfo), seats);
                run(0.1);
            },
            fullDisk ? 0 : RLIM_INFINITY);
        EXPECT_GT(screen.game.count(GameReply::SeatInfo), seats);
        EXPECT_EQ(coins(), VipLevel_QX_Helper::share()->GetVipInitScore());
        EXPECT_EQ(says(FileString::getStringByID(StringId::kClaimNotSaved)), fullDisk);
        EXPECT_EQ(isOnDisk("VipLevel.dat"), !fullDisk);
        EXPECT_EQ(engine::Files::commitsLandedAtOnce(), atOnce);
        Pop_QX_Dialog::RemoveSimpleMsg();
        EXPECT_TRUE(engine::Files::finishSaves());
    }
}

// A claim that a screen pays itself shows done the same way: a frame later, with its coins on the disk; one that
// cannot land never shows and says so.
TEST_F(HeldReplies, AScreensOwnClaimShowsOnceItHasLanded) {
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "room");
        int shown = 0;
        const size_t atOnce = engine::Files::commitsLandedAtOnce();
        onFullDisk(
            [&] {
                engine::SaveTogether claim(true);
                server.UpdateServerScore(100);
                landThenShow(claim, [&] { ++shown; });
                runFrame();
                EXPECT_EQ(shown, 0);
                run(0.1);
            },
            fullDisk ? 0 : RLIM_INFINITY);
        EXPECT_EQ(shown, fullDisk ? 0 : 1);
        EXPECT_EQ(says(FileString::getStringByID(StringId::kClaimNotSaved)), fullDisk);
        EXPECT_EQ(isOnDisk("UserDefaults.json"), !fullDisk);
        EXPECT_EQ(engine::Files::commitsLandedAtOnce(), atOnce);
        Pop_QX_Dialog::RemoveSimpleMsg();
    }
}

// The catches that finish a ladder level's task or a part of the day's task pay their prize in that shot's commit,
// which the frame does not wait for: the prize shows only once it is on the disk, and not at all when it cannot land.
TEST_F(HeldReplies, APrizePaidByACatchShowsOnceItHasLanded) {
    setHouseShare(kCertainKills);
    sitDown(11, 100'000, 1);
    const ThroughTaskInfo level = *ThroughTask_QX_Helper::share()->getThroughTaskInfo(11);
    struct PrizeCatch {
        std::string name;
        LobbyReply reply;
        std::function<void(bool fullDisk)> ready;  // Up to the catch that finishes it.
        std::function<void()> finish;              // That catch.
        std::string file;
    };
    const std::vector<PrizeCatch> prizes{
        {"the ladder level's task", LobbyReply::LevelTaskDone,
         [&](bool fullDisk) {
             // The second case on the next day, whose task counts from nothing again.
             if (fullDisk) engine::Clock::advance(std::chrono::hours(24));
             for (int i = 1; i < level.FishCount; ++i) shoot({addFish(level.FishType)});
         },
         [&] { EXPECT_EQ(shoot({addFish(level.FishType)}), level.FishType + level.Reward); }, "ThroughTask.dat"},
        {"a part of the day's task", LobbyReply::DailyTaskPartDone,
         [](bool fullDisk) {
             EveryDayTask_QX_Helper* tasks = EveryDayTask_QX_Helper::share();
             tasks->init(11);
             tasks->QX_updateTime();
             // Another prize the second time, so that the part's record differs from the one on the disk.
             const int pearls = fullDisk ? 30 : 20;
             tasks->findTask(11)->taskInfo = {OneTaskInfo{.fishType = 1, .target = 1, .pearlReward = pearls},
                                              OneTaskInfo{.fishType = 9, .target = 1, .pearlReward = 20},
                                              OneTaskInfo{.fishType = 9, .target = 1, .pearlReward = 20}};
         },
         [&] {
             const int64_t pearls = Server::getRealPearl();
             EXPECT_EQ(shoot({addFish(1)}), 1);
             EXPECT_GT(Server::getRealPearl(), pearls);
         },
         "EveryDayTask1.dat"},
    };
    for (const PrizeCatch& prize : prizes) {
        const auto shown = [&] { return screen.lobby.count(prize.reply); };
        for (const bool fullDisk : {false, true}) {
            SCOPED_TRACE(prize.name + (fullDisk ? ", full disk" : ", room"));
            prize.ready(fullDisk);
            run(0.1);
            ASSERT_TRUE(engine::Files::finishSaves());
            const int before = shown();
            onFullDisk(
                [&] {
                    prize.finish();
                    EXPECT_EQ(shown(), before);
                    runFrame();
                    EXPECT_EQ(shown(), before);
                    run(0.1);
                },
                fullDisk ? 0 : RLIM_INFINITY);
            EXPECT_EQ(shown(), before + (fullDisk ? 0 : 1));
            EXPECT_EQ(says(FileString::getStringByID(StringId::kClaimNotSaved)), fullDisk);
            EXPECT_EQ(isOnDisk(prize.file), !fullDisk);
            // The message closes before the next case looks for it.
            Pop_QX_Dialog::RemoveSimpleMsg();
            run(1);
            EXPECT_TRUE(engine::Files::finishSaves());
        }
    }
}

}  // namespace
