#include "foundation/app/AppDelegate.h"

#include <cerrno>
#include <functional>

#include "engine/core/Log.h"

#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "activity/card/GiftCardClaim.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "foundation/ui/TouchEffect_QX_Layer.h"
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

// Why saves fail, as the player is told it.
struct SaveTrouble {
    int error;
    const char* reason;
};
constexpr std::array kSaveTroubles{
    SaveTrouble{ENOSPC, "存储空间已满"},      SaveTrouble{EDQUOT, "存储空间已满"},
    SaveTrouble{EFBIG, "存储空间已满"},       SaveTrouble{EISDIR, "存档的位置被其他文件占用"},
    SaveTrouble{EPERM, "存档文件不允许改动"}, SaveTrouble{EACCES, "存档文件不允许改动"},
    SaveTrouble{EROFS, "存档所在的磁盘只读"},
};
constexpr const char* kOtherSaveTrouble = "存储设备读写出错";
constexpr const char* kNotReadable = "没有读取权限";

// Whether a message shown now would go with its screen before it could be read: during a change of scene, or on the
// launch logo, which gives way by itself.
bool screenIsLeaving() {
    const Director& director = Director::instance();
    Scene* scene = director.runningScene();
    if (!scene || director.isInTransition() || director.hasNextScene()) return true;
    bool logo = false;
    scene->walk([&logo](Node* node) { logo |= dynamic_cast<GameLogo_QX_Layer*>(node) != nullptr; });
    return logo;
}

// At the end of the first frame whose screen stays, so that what saves tell at launch is not shown on a screen that
// goes a moment later.
void onAStayingScreen(std::function<void()> show) {
    Director::instance().atEndOfFrame([show = std::move(show)]() mutable {
        if (screenIsLeaving()) return onAStayingScreen(std::move(show));
        show();
    });
}

// Once, at the end of the frame in which saves began to fail.
void tellThatSavesFail(const std::string& name, int error) {
    log("the player is told that the game cannot save: ", Files::describeTrouble(name, error));
    const auto known = std::ranges::find(kSaveTroubles, error, &SaveTrouble::error);
    const std::string text = FileString::format(
        StringId::kCannotSave, std::string(known != kSaveTroubles.end() ? known->reason : kOtherSaveTrouble));
    onAStayingScreen([text] { Pop_QX_Dialog::QX_createSimpleMsg(text); });
}

// Once, when a save that exists cannot be read: nothing is saved from then on, so the game ends once the player has
// read why, rather than play on with what it holds in the save's place.
void tellThatASaveCannotBeRead(const std::string& name, int error) {
    log("the player is told that the game stops: ", Files::unreadableSave());
    const std::string text = FileString::format(StringId::kCannotReadSave, name,
                                                std::string(error == EACCES ? kNotReadable : kOtherSaveTrouble));
    onAStayingScreen([text] {
        Pop_QX_Dialog::RemovePopDialog();
        Pop_QX_Dialog::createOk(Director::instance().runningScene(), text, TouchEffect_QX_Layer::EndGame);
    });
}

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
    Files::onCannotSave(tellThatSavesFail);
    Files::onCannotRead(tellThatASaveCannotBeRead);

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
