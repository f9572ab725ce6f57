/*
 * Takes the player from the start button into the game. The tap first passes a version check that
 * can put a dialog in between; then enterGame either opens the game at once or sends a probe,
 * whose answer arrives in QX_CallBackAsyncHttpRes. A host can take the place of the tap through
 * StartGameCallback, which joins the path after the version check. The layer gives itself to the
 * HTTP client as receiver, so it also has to sign off there when it exits.
 */
#include "lobby/login/GameLoginView_QX_Layer.h"

#include <cstdio>

#include "activity/notice/NewInformation_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/plaza/Plaza_QX_Layer.h"
#include "lobby/scene/Milestone.h"
#include "lobby/service/Custom_QX_Layer.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"

using namespace engine;

namespace {

constexpr float kNoticeDelay = 0.5f;
constexpr int kStatisticsScreen = 1;
constexpr int kSelfUpdatingChannel = 502;
constexpr int kReachabilityRequest = 10;
constexpr int kFirstLevel = 1;

// Reading stops at the first field that does not parse and the rest stay 0, so "1.2" gives {1, 2,
// 0, 0}. The width of nine digits keeps each number within an int.
std::array<int, 4> versionFields(const std::string& version) {
    std::array<int, 4> fields{};
    std::sscanf(version.c_str(), "%9d.%9d.%9d.%9d", &fields[0], &fields[1], &fields[2], &fields[3]);
    return fields;
}

void versionUpdateConfirm() {
    Pop_QX_Dialog::RemovePopDialog();
    JniSink::openUrl(std::to_string(FileString::getChannelByFile()));
}

bool hasNeverPlayed() {
    return MedalLevel_QX_Helper::share()->QX_getMedalScore() == 0 && DailyLand_QX_Helper::share()->GetFirstJoinGame();
}

}  // namespace

bool checkVersion(const std::string& version, const std::string& other) {
    // The arrays compare as numbers from the left, so 1.9 is older than 1.10, which a comparison
    // of the texts would get wrong. Equal versions give false.
    return versionFields(version) < versionFields(other);
}

void GameLoginView_QX_Layer::onEnter() {
    SubLayer::onEnter();
    postNotification("BackGame");

    Layout* layout = FrontScreen::addLayout(this, "Tidelorn_LoginLayer.json");
    ui::setText(layout, "Label_Version", JniSink::getVersion());
    ui::onTap(layout, "Button_Start", [this] { start(); });
    ui::onTap(layout, "Btn_GongGao", [this] { GongGao(); });
    ui::onTap(layout, "Btn_KeFu", [this] { openDialogIn<Custom_QX_Layer>(this); });

    Sound_QX_Helper::share()->playBackMusic(SoundId::kMusicLogin);
    scheduleOnce(&GameLoginView_QX_Layer::GongGao, kNoticeDelay);
    PanStatistics_QX_Helper::share()->setMainID(kStatisticsScreen);
}

void GameLoginView_QX_Layer::onExit() {
    // A probe may still be under way with this layer as its receiver.
    KTHttpClient::share()->AsyncGCGameLayerDestory(this);
    SubLayer::onExit();
}

void GameLoginView_QX_Layer::GongGao() {
    // Both the timer and the button lead here. Without this, a tap in the first half second would
    // be followed by a second notice when the timer fires.
    unschedule(&GameLoginView_QX_Layer::GongGao);
    openDialogIn<NewInformation_QX_Layer>(this);
}

void GameLoginView_QX_Layer::start() {
    const bool offerUpdate = FileString::getChannelByFile() == kSelfUpdatingChannel &&
                             checkVersion(JniSink::getVersion(), Server_QX_Config::sharedCfg()->version);
    if (!offerUpdate) return enterGame();
    // The update is only an offer: declining it closes the dialog and enters the game all the
    // same.
    Pop_QX_Dialog::createOkAndCancel(this, FileString::getStringByID(StringId::kNewVersion), versionUpdateConfirm,
                                     [this] {
                                         Pop_QX_Dialog::RemovePopDialog();
                                         enterGame();
                                     });
}

void GameLoginView_QX_Layer::StartGameCallback(int code, const std::string& text) {
    // Any other code or text leaves the title screen as it is, waiting for a tap.
    if (code != HostResult::kStartGame || text != "1") return;
    JniSink::share()->destoryJniRes(this);
    enterGame();
}

void GameLoginView_QX_Layer::enterGame() {
    if (Server_QX_Config::sharedCfg()->needNet) {
        LoadDialog::create(FileString::getStringByID(StringId::kConnecting));
        // Nothing opens yet; the request id lets the callback recognise this answer.
        KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().reachabilityProbe, this, kReachabilityRequest);
        return;
    }
    if (hasNeverPlayed()) {
        Plaza_QX_Layer::switchToll(false, kFirstLevel);
    } else {
        Plaza_QX_Layer::open();
    }
    reportMilestone(Milestone::Started);
}

void GameLoginView_QX_Layer::QX_CallBackAsyncHttpRes(const std::string&, const std::string&, int requestId, int error) {
    if (requestId != kReachabilityRequest) return;
    // The load dialog goes first, whatever the result. After an error the player stays on this
    // screen and can tap start again.
    LoadDialog::removeLoadLayer();
    if (error == 0) return Plaza_QX_Layer::open();
    Pop_QX_Dialog::createOk(this, FileString::getStringByID(StringId::kConnectionLost));
}
