/*
 * Shows the logo and does the start-up work behind it, driven by a repeating timer. Entering sends
 * the reports, draws the logo, schedules the timer and starts the downloads. The first tick then
 * brings up the server, and the second loads the lobby's skeletons and changes to the login.
 * m_serverStarted tells the two ticks apart.
 */
#include "lobby/logo/GameLogo_QX_Layer.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/download/AsynDownload_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/Statistics_QX_Helper.h"
#include "foundation/statistics/UpdateVersion_QX_Helper.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/login/LoginBase_QX_Layer.h"
#include "lobby/scene/GameScene.h"
#include "lobby/scene/Milestone.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "store/orders/IDFA_QX_Helper.h"

using namespace engine;
using Server = FishSpace::Fishes_QX_ManageServer;

namespace {

constexpr float kTickSeconds = 1 / 33.0f;
constexpr float kCrossFadeSeconds = 0.5f;
constexpr int kPlainLogoChannel = 118;
constexpr char kDistributorLogo[] = "LOGO.png";
constexpr std::array kLobbySkeletons{"xdttb", "datingjuesenadao", "haimiandating", "fangjianmokuai"};

void sendStartUpReports() {
    reportMilestone(Milestone::Launched);
    if (UserInfo_QX_Helper::share()->GetUserSign() != 1) UserInfo_QX_Helper::share()->SetUserSign(1);

    // A player counts as new only if the score is still the configured starting score and the
    // medal score is 0. The score alone would not do, as someone who has played can come back to
    // exactly that amount.
    const bool untouchedScore = Server::share()->getRealScore() == Server_QX_Config::sharedCfg()->initUserScore;
    if (untouchedScore && MedalLevel_QX_Helper::share()->QX_getMedalScore() == 0) reportMilestone(Milestone::NewPlayer);

    IDFA_QX_Helper* reports = IDFA_QX_Helper::share();
    // The report is for players who have paid, and only when its time has come.
    if (reports->CheckSendUserInfoTime() && VipLevel_QX_Helper::share()->getPayMoney() != 0)
        reports->statisticUserInfo();
}

void startServer() {
    Server* server = Server::share();
    server->setMode(Server::Mode::StartUp);
    // There is no client yet; the login screen calls Init again with itself.
    server->Init(nullptr, nullptr);
    server->loadCfg();
    Date_QX_Helper::share()->setCallback(EveryTask_QX_Helper::share());
    EveryTask_QX_Helper::share()->initCfg();
    LocalData_QX_Helper::getSetUp(g_GlobalUnits.m_setUp);
}

}  // namespace

bool GameLogo_QX_Layer::createDownloadedDir() {
    std::error_code error;
    std::filesystem::create_directory(Files::writableFolder() + "FishDownload/", error);
    // create_directory returns false for a folder that already exists but sets no error, so the
    // error code is what counts. It makes one level only: the writable folder must be there.
    return !error;
}

void GameLogo_QX_Layer::onEnter() {
    BaseView_QX_Layer::onEnter();
    sendStartUpReports();
    UpdateVersion_QX_Helper::share()->OnEnter();
    showLogo();
    schedule(&GameLogo_QX_Layer::QX_updataDisplay, kTickSeconds);

    // The result is not used, so the start goes on even if the folder cannot be made.
    createDownloadedDir();
    AsynDownload_QX_Helper::share()->downloadCfg();
    Statistics_QX_Helper::share();
    LocalData_QX_Helper::setInstallTime();
}

void GameLogo_QX_Layer::showLogo() {
    // Places a picture by its offset from the centre of the screen; the two notices sit below it
    // with their negative y.
    const auto add = [this](std::string_view picture, float y = 0) {
        addAt(Sprite::create(picture), {offCenterX(0), offCenterY(y)});
    };
    addChild(ColorLayer::create(kWhite, 255));
    // A distributor's logo replaces the whole set of pictures, and takes precedence over the
    // channel's.
    if (Files::exists(kDistributorLogo)) return add(kDistributorLogo);
    if (FileString::getChannelByFile() == kPlainLogoChannel) return add("Img_GameLoadLayer_LOGO.jpg");
    add("Img_GameLoadLayer_Bg.jpg");
    add("Img_GameLoadLayer_LOGO.png");
    add("Img_GameLoadLayer_Notice.png", -263);
    add("Img_GameLoadLayer_Notice1.png", -295);
}

// The slow work is spread over two ticks, so that the logo is on the screen before it starts.
void GameLogo_QX_Layer::QX_updataDisplay() {
    // exchange returns the old flag: false on the first tick, which starts the server and returns,
    // and true on the second, which goes on below.
    if (!std::exchange(m_serverStarted, true)) return startServer();
    // Stopped before the scene changes: the cross-fade lasts 0.5 seconds, about 16 ticks, and a
    // tick in that time would start another login.
    unschedule(&GameLogo_QX_Layer::QX_updataDisplay);
    if (g_GlobalUnits.m_animationsOn) {
        for (const char* name : kLobbySkeletons) Skeleton::create(name);  // Its file stays loaded.
    }
    startLoginView();
}

void GameLogo_QX_Layer::startLoginView() {
    reportMilestone(Milestone::LoginShown);
    Director::instance().replaceScene(GameScene::createScreen<LoginBase_QX_Layer>()->gameScene(), kCrossFadeSeconds);
}
