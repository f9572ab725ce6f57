/*
 * Runs the room selection inside the plaza: a home page, the room carousel and the match chooser.
 * m_page names the page that is open or being opened, and m_switchingPage is set while the home
 * page animates away. leaveHomePage plays that animation and then calls the method that shows the
 * next page; showHomePage undoes what the other pages set up. Most refreshes arrive as
 * notifications, for which onEnter registers the handlers. The pictures for the match chooser are
 * held in m_roomsHeld from the start of the switch until the home page returns.
 */
#include "lobby/plaza/SelectScene_QX_Layer.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/match/entry/Match_NewLogin_QX_Dialog.h"
#include "activity/goldfinger/GoldFingerHelper.h"
#include "engine/Engine.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/NoTouch_QX_Layer.h"
#include "foundation/dialog/OpenDialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/statistics/TimeStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/freegold/FreeGold_QX_Dialog.h"
#include "lobby/plaza/Plaza_QX_Layer.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/rooms/RoomCarousel.h"
#include "lobby/scene/Milestone.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/offers/NewGiftPayHelper.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/rank/Feat_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

constexpr std::string_view kLayout = "Tidelorn_SelectSceneLayer.json";
constexpr int kStatisticsScreen = 1;
constexpr int kMatchMinimumCoins = 5000;
constexpr float kScoreRollSeconds = 1;
constexpr float kPageFadeSeconds = 0.2f;

// Effects are stopped as well, so that no sound of the page or game being left runs on into the
// new music.
void switchMusic(int music) {
    Sound_QX_Helper* sound = Sound_QX_Helper::share();
    sound->stopAllEffects();
    sound->stopBackMusic();
    sound->playBackMusic(music);
}

}  // namespace

void SelectScene_QX_Layer::lookUpAhead() {
    Layout::lookUpAhead(kLayout);
    FreeGold_QX_Dialog::lookUpAhead();
}

void SelectScene_QX_Layer::onEnter() {
    SubLayer::onEnter();
    TimeStatistics_QX_Helper::share();
    PanStatistics_QX_Helper::share()->setMainID(kStatisticsScreen);
    Feat_QX_Helper::share()->addFeat(0);  // Only reports the count.
    observeNotifications();

    // The layout has to exist before the steps below: the carousel is built on it, and the user,
    // channel and shop updates look their widgets up in it.
    m_layout = FrontScreen::addLayout(this, kLayout);
    // Passes false for `direct`, so switchToll checks the player's coins against the room and may
    // answer with a toast instead of opening the table.
    m_carousel = addAt(make<RoomCarousel>(m_layout, [](int room) { Plaza_QX_Layer::switchToll(false, room); }), {});
    bindModeButtons();
    bindShopButtons();
    bindFeatureButtons();
    adaptToChannel();
    settleInterruptedDig();
    UpdateUserInfo();
    UpdatePos();
    // The label gets the present coins at once; later changes go through the proxy, which is given
    // one second for the roll.
    ui::setText(m_layout, "score", BaseView_QX_Layer::QX_getScore());
    GameScoreProxy::share()->addLabelAtlas(emType::Coins, m_layout->get<DigitLabel>("score"), kScoreRollSeconds);

    m_layout->playAnimation("page_1_come");
    setKeypadEnabled(true);
    reportMilestone(Milestone::LobbyShown);
    GoldFingerHelper::share()->InitShootTimes();
    startAttractions();
}

void SelectScene_QX_Layer::onExit() {
    SubLayer::onExit();
    JniSink::share()->destoryJniRes(this);
}

void SelectScene_QX_Layer::observeNotifications() {
    observe("ChangeUserInfo", &SelectScene_QX_Layer::UpdateUserInfo);
    observe("PayAddScore", [this] {
        // A payment can change what UpdatePos tests, so the shop buttons are arranged again along
        // with the player's details.
        UpdateUserInfo();
        UpdatePos();
    });
    observe("showHomePage", &SelectScene_QX_Layer::showHomePage);
    observe("ExitSmallGame", &SelectScene_QX_Layer::onExitSmallGame);
    observe("HonorToMatch", &SelectScene_QX_Layer::enterMatchPage);
    observe("ShowNextDialog", &SelectScene_QX_Layer::showNextDialog);
    observe("UpdateSelectSceneHint", &SelectScene_QX_Layer::onUpdateSelectSceneHint);
    // Plaza_QX_Layer keeps both backgrounds among its held dialog pictures, so swapping them as a
    // dialog opens or goes need not wait for a decode.
    observe("onShowGaussian", [this] { ui::setImage(m_layout, "Image_47", "Img_SelectRoomLayer_Bg_Gaussian.png"); });
    observe("onRemoveGaussian", [this] { ui::setImage(m_layout, "Image_47", "Img_SelectRoomLayer_Bg.png"); });
}

void SelectScene_QX_Layer::adaptToChannel() {
    const ChannelCfg& channel = Server_QX_Config::share()->QX_GetChannelCfg();
    // Both channel switches have to be on for the exchange button to appear. Whether it offers
    // cannons only is a separate question, which changes its icon and keeps the fish from playing.
    const bool hasExchange = channel.bExChangeTel_Shu && channel.bAllOpen;
    const bool cannonsOnly = Exchange_QX_Helper::offersCannonsOnly();
    ui::show(m_layout, "Btn_Exchange", hasExchange);
    if (cannonsOnly) ui::setImage(m_layout->get("Btn_Exchange"), "Icon", "Icon_SelectRoom_Exchange_Google.png");

    // This entrance advertises phone credit, where there is any to win.
    if (hasExchange && !cannonsOnly) m_layout->get<Skeleton>("Ani_Fish")->play("jingdian");
}

void SelectScene_QX_Layer::UpdateUserInfo() {
    const UserInfo_QX_Helper* user = UserInfo_QX_Helper::share();
    // Any sex other than 0 takes the boy's pictures; the %d is then filled with the number of the
    // chosen head.
    const char* head = user->GetSex() != 0 ? "Img_Public_HeadBoy%d.png" : "Img_Public_HeadGirl%d.png";
    ui::setImage(m_layout, "Btn_UserInfo", formatText(head, user->GetHeadDex()));
    ui::setImage(m_layout, "Img_Vip", formatText("Img_Public_Vip%d.png", VipLevel_QX_Helper::share()->getVipLevel()));
    // The nickname is kept in GBK, while the label is given UTF-8; unconverted, Chinese names
    // would come out garbled.
    ui::setText(m_layout, "Label_NickName", GbkToUtf8::ConvertGBKToUtf8(user->GetNickName()));
}

void SelectScene_QX_Layer::UpdatePos() {
    // Until getFirstOne holds, the buttons stay as the layout placed them, with the new player's
    // bag in view. Afterwards the bag goes, and gift packs and gun store show according to what
    // there is to sell.
    if (!VipLevel_QX_Helper::share()->getFirstOne()) return;
    auto* giftPacks = m_layout->get<Widget>("Btn_SelectRoomLayer_NewGiftPay");
    auto* gunStore = m_layout->get<Widget>("Btn_SelectRoomLayer_GunSotre");
    ui::show(m_layout, "Btn_SelectRoomLayer_NewPlayerBag", false);
    giftPacks->setShown(NewGiftPayHelper::share()->getNewGiftCount() > 0);
    gunStore->setShown(!Exchange_QX_Helper::offersCannonsOnly());
    // Without gift packs the gun store moves into their place, so no gap is left. The visibility
    // has to be set above before it is tested here. Running this again sets the same position and
    // does no harm.
    if (!giftPacks->isVisible()) gunStore->setPosition(giftPacks->position());
}

void SelectScene_QX_Layer::QX_UpdateScore() {
    // The amounts are read from the server class rather than passed in, so the plaza can call this
    // for any change of score.
    GameScoreProxy::share()->updateScore(emType::Coins, FishSpace::Fishes_QX_ManageServer::getRealScore());
    GameScoreProxy::share()->updateScore(emType::Pearls, FishSpace::Fishes_QX_ManageServer::getRealPearl());
    playSound(SoundId::kCoins);
}

bool SelectScene_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    // A room notice is reported as handled though nothing is done with it; other replies are left
    // to the next sink. An advert reward counts as handled even when its payload cannot be read,
    // but then no coins fly.
    if (sub != LobbyReply::AdvertReward) return sub == LobbyReply::RoomNotice;
    if (const auto* reward = data.as<AmountRecord>()) flyOwnCoins(reward->amount);
    return true;
}

void SelectScene_QX_Layer::onExitSmallGame() {
    switchMusic(SoundId::kMusicLobby);
    PanStatistics_QX_Helper::share()->setMainID(kStatisticsScreen);
}

void SelectScene_QX_Layer::keyBackClicked() {
    // Nor while the lobby still waits hidden for its pictures: the player cannot see what the key would leave.
    if (m_switchingPage || !isShowing()) return;
    // From the home page the key leaves for the login screen; from any other page it first goes
    // back home.
    if (m_page == Page::Home) return Plaza_QX_Layer::backLogin();
    showHomePage();
}

void SelectScene_QX_Layer::showHomePage() {
    // The room page keeps the lobby's music, so coming back from it must not start the tune over.
    // The match page has changed it.
    if (m_page != Page::Game) Sound_QX_Helper::share()->playBackMusic(SoundId::kMusicLobby);
    m_page = Page::Home;
    // Loading is stopped before the hold is emptied: if the player comes back early, loadRooms
    // would otherwise go on with pictures that are no longer wanted.
    unschedule(&SelectScene_QX_Layer::loadRooms);
    m_roomsHeld = {};
    // Takes the back key back, which showPageMatch gave up to the chooser.
    setKeypadEnabled(true);
    m_carousel->close();
    ui::show(m_layout, "page_2", false);
    ui::show(m_layout, "page_0");
    m_layout->playAnimation("page_1_come");
}

void SelectScene_QX_Layer::leaveHomePage(Page next, void (SelectScene_QX_Layer::*showNext)()) {
    // Set before the animation rather than after it, so a second enterMatchPage during the switch
    // finds that the page is no longer Home and returns.
    m_page = next;
    m_switchingPage = true;
    // The home page is still visible while it leaves; disabled, its buttons cannot start something
    // else in the meantime.
    m_layout->get<Widget>("page_0")->setEnabled(false);
    m_layout->stopAnimation("page_1_come");
    m_layout->playAnimation("page_1_out", [this, showNext] {
        // The flag is cleared and the old page hidden before the next one is shown, so the back
        // key works again and the two pages do not overlap.
        m_switchingPage = false;
        ui::show(m_layout, "page_0", false);
        (this->*showNext)();
    });
}

void SelectScene_QX_Layer::showPageGame() {
    ui::show(m_layout, "page_2");
    m_layout->get("page_2")->runAction(act::fadeIn(kPageFadeSeconds));
    // If no room suits the player's coins, the carousel opens at room 1.
    m_carousel->open(rooms::bestFor(BaseView_QX_Layer::QX_getScore()).value_or(1));
}

void SelectScene_QX_Layer::enterMatchPage() {
    // Also called by the "HonorToMatch" notification, which can come while another page is open;
    // then it does nothing.
    if (m_page != Page::Home) return;
    // Exactly 5000 coins are enough; with 4999 the player gets the toast and stays on the home
    // page.
    if (BaseView_QX_Layer::QX_getScore() < kMatchMinimumCoins) {
        return alertMessage(FileString::format(StringId::kNeedsCoins, kMatchMinimumCoins));
    }
    // Blocks touches during the whole switch. showPageMatch takes the layer away by its tag, so
    // the two must use the same one.
    addChild(NoTouch_QX_Layer::create(), 0, kWaitLayerTag);
    // The page's leaving takes a quarter of a second, time enough for the worker to decode the rooms' pictures and
    // for them to be loaded a picture a frame, so that the rooms show as it has gone rather than waiting after it.
    // They are held rather than asked for within the budget of what waits for a tap: the rooms hold them as they open
    // in any case, and the pages that the lobby's dialogs keep may leave no room for them there.
    if (Layout* rooms = Layout::load(Match_NewLogin_QX_Dialog::kLayout)) m_roomsHeld = Pictures::holdDrawnBy(*rooms);
    // Joined to the hold even if the layout could not be loaded; these pictures do not depend on
    // it.
    m_roomsHeld.join(Pictures::hold(Match_NewLogin_QX_Dialog::kPicturesBeyondLayout));
    schedule(&SelectScene_QX_Layer::loadRooms);
    leaveHomePage(Page::Match, &SelectScene_QX_Layer::showPageMatch);
}

// A picture a frame, as the worker has decoded them.
void SelectScene_QX_Layer::loadRooms(float) {
    // The loading ends once nothing is left to load, but m_roomsHeld goes on holding the pictures
    // until showHomePage lets them go.
    if (!m_roomsHeld.loadNextDecoded()) unschedule(&SelectScene_QX_Layer::loadRooms);
}

// The chooser has the back key while it is open, and posts "showHomePage" when it closes.
void SelectScene_QX_Layer::showPageMatch() {
    openDialogIn<Match_NewLogin_QX_Dialog>(this);
    setKeypadEnabled(false);
    // Removed only after the chooser is open, so there is no moment in which a tap could reach the
    // page behind.
    removeChildByTag(kWaitLayerTag);
    switchMusic(SoundId::kMusicMatchLobby);
}
