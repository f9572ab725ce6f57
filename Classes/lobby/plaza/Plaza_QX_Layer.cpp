#include "lobby/plaza/Plaza_QX_Layer.h"

#include <string>
#include <vector>

#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "engine/render/Pictures.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/login/LoginBase_QX_Layer.h"
#include "lobby/plaza/SelectScene_QX_Layer.h"
#include "lobby/rooms/RoomEntry.h"
#include "lobby/scene/GameScene.h"
#include "lobby/scene/Milestone.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "store/orders/Pay_QX_Helper.h"

using namespace engine;
using Server = FishSpace::Fishes_QX_ManageServer;

namespace {

constexpr int kSelectSceneTag = 1;
constexpr float kTimerStepSeconds = 1;
constexpr int kMostFramesBeforeAsking = 60;

// What the dialogs show, kept loaded while the lobby stands: the blurred lobby behind every dialog first, and the plain
// one that comes back as the dialog goes (a lobby that enters under a dialog has drawn only the blurred one), then the
// sheets of the dialogs opened most, then what the others show beside their own sheets: the medals' celebration, the
// free coins' level effects, the cannons and nets of the VIP page, the banners of the activities and the first top-up,
// the ranks' badges, the coins that burst from the lucky eggs and the red bags; and in grey the kit's buttons and the
// icons, as a button that cannot be pressed yet shows them.
const std::vector<std::string> kDialogSheets = {"Img_SelectRoomLayer_Bg_Gaussian.png",
                                                "Img_SelectRoomLayer_Bg.png",
                                                "Tidelorn_Store.plist",
                                                "Tidelorn_AlertMessageLayer.plist",
                                                "Tidelorn_UserInfoLayer.plist",
                                                "Tidelorn_Profile.plist",
                                                "Activities.plist",
                                                "Tidelorn_Exchange.plist",
                                                "FreeGold.plist",
                                                "Tidelorn_DailyLand.plist",
                                                "Tidelorn_Celebrations.plist",
                                                "Tidelorn_TollEffect.plist",
                                                "Tidelorn_GunFrame.plist",
                                                "Tidelorn_batch_frame_bullet.plist",
                                                "Tidelorn_Net.plist",
                                                "banner_newplayer.png",
                                                "keyart_firstpay.png",
                                                "Tidelorn_Ranks.plist",
                                                "GoldIcon.plist"};
const std::vector<std::string> kDialogGreySheets = {"Kit.plist", "Icons.plist"};
constexpr double kMsAFrameLoading = 3;

}  // namespace

void Plaza_QX_Layer::open() {
    ReplaceMainGameLayer(GameScene::createScreen<Plaza_QX_Layer>());
}

void Plaza_QX_Layer::switchToll(bool direct, int index) {
    reportMilestone(Milestone::TableChosen);
    if (const auto refusal = direct ? std::nullopt : rooms::refusal(index, QX_getScore()))
        return alertMessage(*refusal);
    g_GlobalUnits.m_currentToll = static_cast<uint8_t>(index);
    GameLoad_QX_Layer::open(index);
}

void Plaza_QX_Layer::backLogin() {
    LoginBase_QX_Layer::open();
}

void Plaza_QX_Layer::lookUpAhead() {
    SelectScene_QX_Layer::lookUpAhead();
}

void Plaza_QX_Layer::onEnter() {
    FrontScreen::onEnter();
    // After a table, which let the lobby's pictures go, the lobby waits a few frames for them rather than decoding
    // them in its first.
    DialogPictures::screenOpened(this);
    Server* server = Server::share();
    server->setMode(Server::Mode::Lobby);
    server->Init(nullptr, this);
    server->UserSitdown(kOwnSeat);
    schedule(&Plaza_QX_Layer::update, kTimerStepSeconds);

    auto* selection = make<SelectScene_QX_Layer>(this);
    selection->setTag(kSelectSceneTag);
    selection->enter();
    Sound_QX_Helper::share()->playBackMusic(SoundId::kMusicLobby);
    // The dialogs' pictures, decoded on the worker and loaded a picture a frame while the player looks at the lobby, so
    // that a dialog's first frame neither decodes nor uploads. Those that the screens before left loaded stay at once;
    // the rest are asked of the worker once the screens before have let go of all else they drew: after a table, its
    // sheets go over the lobby's first frames, and the dialogs' decoded beside them took the lobby past 300 MB.
    m_dialogPictures = Pictures::holdLoaded(kDialogSheets);
    m_dialogPictures.join(Pictures::holdGreyLoaded(kDialogGreySheets));
    m_dialogPicturesAsked = false;
    m_framesBeforeAsking = 0;
    schedule(&Plaza_QX_Layer::loadDialogPictures);
}

void Plaza_QX_Layer::onExit() {
    FrontScreen::onExit();
    m_dialogPictures = {};
    Pictures::forgetWarmed();
}

void Plaza_QX_Layer::loadDialogPictures(float) {
    if (!m_dialogPicturesAsked) {
        // A picture that a hold loaded undrawn and let go would count as the screens before's until the budget came
        // to it: a second at most, once the lobby shows.
        if (Pictures::screensBeforeLeft() && ++m_framesBeforeAsking < kMostFramesBeforeAsking) return;
        m_dialogPictures.join(Pictures::hold(kDialogSheets));
        m_dialogPictures.join(Pictures::holdGrey(kDialogGreySheets));
        m_dialogPicturesAsked = true;
    }
    // So many milliseconds of the game's thread a frame: a sheet a frame, or the grey looks of dozens of buttons.
    if (!m_dialogPictures.loadDecoded(kMsAFrameLoading, true)) unschedule(&Plaza_QX_Layer::loadDialogPictures);
}

void Plaza_QX_Layer::update(float seconds) {
    Server::share()->UpdateTimer(seconds * 1000);
}

void Plaza_QX_Layer::QX_onDataEvent(GameReply sub, Payload data) {
    if (sub != GameReply::SeatInfo) return FrontScreen::QX_onDataEvent(sub, data);
    if (const auto* seat = data.as<CMD_S_UserInfo>()) storeSeatInfo(*seat);
}

bool Plaza_QX_Layer::SendLockCannon(uint16_t cannon, int pearlCost, uint8_t neededLevel, int scoreCost) {
    if (getPearl() < pearlCost) {
        Pay_QX_Helper::share()->GetQuickIndex();  // Settles which offer quick pay will make.
        return false;
    }
    if (getLevel() < neededLevel) return false;
    QX_sendData(GameRequest::UnlockCannon, CMD_C_UnlockCannon{cannon, pearlCost, scoreCost});
    return true;
}

void Plaza_QX_Layer::SendLockScene(uint16_t level) {
    const LockScene* chest = g_GlobalUnits.getTollChest(level);
    if (!chest) return alertMessage(FileString::getStringByID(StringId::kRoomNotOpen));
    if (getPearl() >= chest->pearlPrice)
        QX_sendData(GameRequest::LockScene, CMD_C_LockScene{static_cast<uint8_t>(level)});
}

void Plaza_QX_Layer::QX_UpdateScore(uint16_t, bool, bool, int) {
    if (auto* selection = childByTag<SelectScene_QX_Layer>(kSelectSceneTag)) selection->QX_UpdateScore();
}
