/*
 * Plays the way from the launch through the login to the lobby, along with what can interrupt it:
 * the background, a lost network, a broken signature, the back key and a newer version. Most tests
 * call launch() first and then change the configuration or swap in a recording host, so that the
 * launch itself runs under normal conditions.
 */
#include "GameTest.h"
#include "engine/storage/Files.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/FileString.h"
#include "lobby/login/GameLoginView_QX_Layer.h"
#include "lobby/login/LoginBase_QX_Layer.h"
#include "lobby/logo/GameLogo_QX_Layer.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "server/protocol/MessageIds.h"
#include "support/RecordingHost.h"

using namespace engine;

using StartUpTest = GameTest;

TEST(VersionTest, ComparesFieldByFieldAndTakesMissingOnesForZero) {
    const struct {
        const char *version, *other;
        bool older;
    } cases[]{
        {"1.2.3.4", "1.2.4.0", true},  {"2.0.0.0", "1.9.9.9", false}, {"1.0.0.0", "1.0.0.1", true},
        {"1.9.0.0", "1.10.0.0", true}, {"1.0.0", "1.0.0.0", false},   {"1.0.0.0", "1.0", false},
        {"", "0.0.0.1", true},         {"beta", "", false},
    };
    // True means strictly older. Fields compare as numbers, so 1.9 is older than 1.10 although it
    // sorts after it as text, and a field that is no number counts as zero.
    for (const auto& c : cases) EXPECT_EQ(checkVersion(c.version, c.other), c.older) << c.version << " " << c.other;
}

TEST_F(StartUpTest, LaunchLeadsToTheLoginAndPrefersDownloadedFiles) {
    launch();
    EXPECT_EQ(Socket_QX_Sink::g_pSocket_QX_Sink, runningScene()->childByTag<LoginBase_QX_Layer>(LoginBase_QX_Layer::kTag));

    // Written after the launch, so the board has to read the file when it is opened.
    ASSERT_TRUE(Files::writeSave("FishDownload/" + FileString::getNoticeString(), "今晚维护"));
    play(R"(
        tap Btn_GongGao
        expect text Label_Notice 今晚维护)");
}

TEST_F(StartUpTest, TheGameStandsStillInTheBackgroundAndAnnouncesItsReturn) {
    launch();
    bool timerFired = false;
    int returns = 0;
    runningScene()->after(1, [&] { timerFired = true; });
    Notification_QX_Center::share()->addObserver(runningScene(), "BackGame", [&] { ++returns; });

    // Three seconds in the background outlast the one-second timer, yet it fires only after 1.1
    // more seconds in the foreground: time spent away does not count.
    play("background\n wait 3");
    EXPECT_TRUE(EveryTask_QX_Helper::share()->getBackgound());
    EXPECT_FALSE(timerFired);
    EXPECT_EQ(returns, 0);

    play("foreground\n wait 1.1");
    EXPECT_FALSE(EveryTask_QX_Helper::share()->getBackgound());
    EXPECT_TRUE(timerFired);
    EXPECT_EQ(returns, 1);
}

TEST_F(StartUpTest, WhereANetworkIsRequiredTheStartButtonProbesIt) {
    launch();
    // With the services running the probe lets the player through to the lobby; after they stop,
    // the same button must end in the error message, with no loading dialog left behind.
    Server_QX_Config::sharedCfg()->needNet = true;
    play(R"(
        tap Button_Start
        until Plaza_QX_Layer
        dismiss
        back
        until NewInformation_QX_Layer
        dismiss
        stop services
        tap Button_Start
        within 5 says 网络连接失败
        expect closed LoadDialog
        expect closed Plaza_QX_Layer)");
}

TEST_F(StartUpTest, ALostConnectionIsExplainedAndABrokenSignatureEndsTheGame) {
    launch();
    LoginBase_QX_Layer::open(true);
    play("within 1 says 网络连接失败\n wait 1\n dismiss");

    auto* login = runningScene()->childByTag<LoginBase_QX_Layer>(LoginBase_QX_Layer::kTag);
    login->QX_onDataEvent(GameReply::SignatureError, {});
    // The same error arriving twice must still show a single dialog.
    login->QX_onDataEvent(GameReply::SignatureError, {});
    play(R"(
        wait 1
        expect count Pop_QX_Dialog 1
        expect says 游戏数据异常
        tap Pop_QX_Dialog/MenuItem
        expect ended)");
}

TEST_F(StartUpTest, TheBackKeyOnTheLoginAsksTheHostToLeave) {
    launch();
    // Created after the launch, so the list holds just what the back key causes, and ElementsAre
    // demands exactly one command.
    RecordingHost host;
    play("back");
    EXPECT_THAT(host.commands, testing::ElementsAre(testing::Key(HostCommand::kExitGame)));
}

TEST_F(StartUpTest, TheSelfUpdatingChannelOffersANewerVersionFirst) {
    ASSERT_TRUE(GameLogo_QX_Layer::createDownloadedDir());
    // The channel file and the notice named after its number must both exist before the launch, as
    // the login shows the notice first.
    Files::writeSave("FishDownload/QX_Channel.json", R"({"channel": 502})");
    Files::writeSave("FishDownload/NoticeString502.txt", "公告");
    DailyLand_QX_Helper::share()->SetFirstJoinGame(false);
    launch();
    // Set after the launch, this makes the configured version newer than the running one.
    Server_QX_Config::sharedCfg()->version = "1.0.1.0";
    RecordingHost host;
    play(R"(
        tap Button_Start
        expect says 发现新版本
        tap Pop_QX_Dialog/MenuItem[0]
        within 1 closed Pop_QX_Dialog
        expect closed Plaza_QX_Layer)");
    // The first button opens the download page for channel 502 and leaves the player at the login.
    // The offer returns at the next start, where the second button goes on to the lobby.
    EXPECT_THAT(host.commands, testing::Contains(RecordingHost::Command(HostCommand::kOpenUrl, "502")));
    play(R"(
        tap Button_Start
        tap Pop_QX_Dialog/MenuItem[1]
        until Plaza_QX_Layer)");
}
