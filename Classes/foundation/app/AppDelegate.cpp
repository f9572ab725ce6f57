#include "foundation/app/AppDelegate.h"

#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "activity/card/GiftCardClaim.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/logo/GameLogo_QX_Layer.h"
#include "lobby/scene/GameScene.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "store/orders/ReissueOrder_QX_Helper.h"

using namespace engine;

namespace {

const std::string kContentRoot = "orcavale";

constexpr std::array kContentFolders{
    "QX_fish_frame", "TrackEdit",   "QX_Config",     "QX_number", "QX_task_plist",
    "QX_string",     "QX_GameView", "QX_VexoStudio", "QX_toll",   "QX_Music_MP3",
    "QX_Music_OGG",  "QX_Skeleton", "QX_MatchGame",  "GuiJi",     "QX_DrillGame",
};

}  // namespace

void AppDelegate::setSearchPaths() {
    Files::addSearchPath(kContentRoot);
    for (const char* folder : kContentFolders) Files::addSearchPath(kContentRoot + "/" + folder);

    // In front, so that a downloaded file replaces the packaged one of its name.
    std::vector<std::string> paths = Files::searchPaths();
    paths.insert(paths.begin(), Files::writableFolder() + "FishDownload/");
    Files::setSearchPaths(paths);
}

bool AppDelegate::applicationDidFinishLaunching() {
    setSearchPaths();
    Director::instance().setFrameInterval(1.0f / 60);

    Director::instance().replaceScene(GameScene::createScreen<GameLogo_QX_Layer>()->gameScene());

    // The first must hear every return to the foreground; the second loads the calendar that start-up feeds.
    ReissueOrder_QX_Helper::share();
    GiftCardClaim::share();
    Exchange_QX_Helper::share();
    HolidayActive_QX_Helper::share();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    EveryTask_QX_Helper::share()->setBackground(true);
    Director::instance().stopAnimation();
    Director::instance().pause();
    Audio::pauseMusic();
    Audio::pauseAllEffects();

    // The system may end the process without another word.
    Files::syncSaves();
}

void AppDelegate::applicationWillEnterForeground() {
    Date_QX_Helper::share()->applicationWillEnterForeground();
    Match_New_QX_Helper::share()->applicationWillEnterForeground();
    EveryTask_QX_Helper::share()->setBackground(false);
    Director::instance().resume();
    Director::instance().startAnimation();
    if (g_GlobalUnits.bOpenMusic()) Audio::resumeMusic();
    if (g_GlobalUnits.bOpenEffect()) Audio::resumeAllEffects();
    postNotification("BackGame");
}
