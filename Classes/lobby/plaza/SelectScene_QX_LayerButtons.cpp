// Where each button of the lobby leads.
#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"
#include "QX_GameView/QX_DrillGame/Drill_QX_Layer.h"
#include "QX_GameView/levelmap/Toll_QX_Layer.h"
#include "QX_GameView/ranks/HOF_QX_Dialog.h"
#include "QX_GameView/ranks/MatchRank_QX_Dialog.h"
#include "activity/hub/HolidayActive_QX_Layer.h"
#include "activity/notice/NewInformation_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/bag/UseProp_QX_Layer.h"
#include "lobby/exchange/Exchange_QX_Dialog.h"
#include "lobby/freegold/FreeGold_QX_Dialog.h"
#include "lobby/medals/Fruition_QX_Layer.h"
#include "lobby/plaza/Plaza_QX_Layer.h"
#include "lobby/plaza/SceneMenu.h"
#include "lobby/plaza/SelectScene_QX_Layer.h"
#include "lobby/profile/UserInfo_QX_Layer_New.h"
#include "lobby/rooms/RoomEntry.h"
#include "lobby/service/Custom_QX_Layer.h"
#include "lobby/settings/FishSet_QX_Layer.h"
#include "server/protocol/MessageIds.h"
#include "store/cannons/GunStore_QX_Dialog.h"
#include "store/offers/FirstPay_QX_Dialog.h"
#include "store/offers/NewGiftPayDialog.h"
#include "store/shop/Store_QX_Dialog.h"
#include "store/vip/Vip_QX_Dialog.h"

using namespace engine;

namespace {

// Seconds that the "More" panel takes to unfold or fold.
constexpr float kMorePanelSeconds = 0.15f;
constexpr int kLobbyPayEntrance = 1;
constexpr float kDigToldAfter = 1;

// Takes the room that suits the player's present balance. When bestFor finds none, the tap does
// nothing.
void quickStart() {
    if (const auto room = rooms::bestFor(BaseView_QX_Layer::QX_getScore())) Plaza_QX_Layer::switchToll(false, *room);
}

// A web time of 0 counts as having no connection: the player gets a message and the level map
// stays shut.
void openLevelMap() {
    if (Date_QX_Helper::GetWebTime() == 0) return ViewLayer::alertMessage("请检查网络");
    Toll_QX_Layer::open();
}

}  // namespace

// Wraps the action so that any button bound here folds the "More" panel first. Folding a panel
// that is folded already changes nothing on screen, so actions need not care whether it was open.
void SelectScene_QX_Layer::bind(std::string_view button, std::function<void()> action) {
    ui::onTap(m_layout, button, [this, action = std::move(action)] {
        showMorePanel(false);
        action();
    });
}

void SelectScene_QX_Layer::bindModeButtons() {
    bind("Btn_QuickStart", quickStart);
    bind("Btn_Fish", [this] { leaveHomePage(Page::Game, &SelectScene_QX_Layer::showPageGame); });
    // Ignored while the free coins' dialog stands on the running scene. The dialog is found by its
    // tag, which openFreeGold must therefore set.
    bind("Btn_Match", [this] {
        if (!runningScene()->childByTag(kFreeGoldTag)) enterMatchPage();
    });
    bind("Btn_Toll", openLevelMap);
    bind("Btn_DrillGame", [this] { openDialogIn<Drill_QX_Layer>(this); });
    // Both buttons do exactly what the device's back key does, so the rules for going back stay in
    // keyBackClicked.
    for (const char* name : {"Btn_BackMain", "Btn_KeFu_Back"}) bind(name, [this] { keyBackClicked(); });
}

void SelectScene_QX_Layer::bindShopButtons() {
    for (const char* name : {"Btn_Pay", "Btn_ActiveFavorable"}) {
        bind(name, [this] {
            // Set before the dialog opens, so that whatever the player does in it is reported
            // under this entrance. The first-pay offer below uses the same value.
            PanStatistics_QX_Helper::share()->setSub1ID(kLobbyPayEntrance);
            openDialogIn<Store_QX_Dialog>(this);
        });
    }
    bind("Btn_SelectRoomLayer_NewPlayerBag", [this] {
        PanStatistics_QX_Helper::share()->setSub1ID(kLobbyPayEntrance);
        openDialogIn<FirstPay_QX_Dialog>(this);
    });

    bind("Btn_SelectRoomLayer_NewGiftPay", [this] { openDialogIn<NewGiftPayDialog>(this); });
    bind("Btn_SelectRoomLayer_GunSotre", [this] { openDialogIn<GunStore_QX_Dialog>(this); });
    bind("Btn_HuiYuanTeQuan", [this] { openDialogIn<Vip_QX_Dialog>(this); });
    // The game's sounds stop for the advert and come back in PayCallback. The two belong together:
    // a path that ends the advert without resumeGameEffects would leave the lobby without them.
    bind("Btn_AdvertGold", [this] {
        JniSink::share()->Advertisement({this, &SelectScene_QX_Layer::PayCallback}, "");
        Sound_QX_Helper::share()->stopGameEffects();
    });
}

void SelectScene_QX_Layer::bindFeatureButtons() {
    // Goes to ui::onTap directly, because bind would fold the panel before the action reads
    // m_moreOpen. With the panel open, bind would set the flag to false, the toggle would turn it
    // into true, and the panel could never be closed by its own button.
    ui::onTap(m_layout, "Btn_Set_0", [this] { showMorePanel(!m_moreOpen); });
    bind("Btn_Set", [this] { openDialogIn<FishSet_QX_Layer>(this); });
    bind("Btn_Notice", [this] { openDialogIn<NewInformation_QX_Layer>(this); });
    bind("Btn_Free", [this] { openFreeGold(); });

    bind("Btn_KeFu", [this] { openDialogIn<Custom_QX_Layer>(this); });

    // The balance is read at the tap, not when the button is bound, so the profile opens with the
    // current figure.
    bind("Btn_UserInfo", [this] { openDialogIn<UserInfo_QX_Layer_New>(this, BaseView_QX_Layer::QX_getScore()); });
    bind("Btn_Bag", [this] { openDialogIn<UseProp_QX_Layer>(this); });
    bind("Btn_Fruition", [this] { openDialogIn<Fruition_QX_Layer>(this); });
    bind("Btn_Exchange", [this] { openDialogIn<Exchange_QX_Dialog>(this); });
    // Opens on the running scene, not in this layer, and carries a tag by which it can be found
    // there.
    bind("Btn_Holiday_Info", [] { openDialog<HolidayActive_QX_Layer>()->setTag(kActivityHubTag); });

    bind("Btn_Match_Rank", [this] { openDialogIn<MatchRank_QX_Dialog>(this); });

    bind("Btn_SelectRoomLayer_HOF", [this] { openDialogIn<HOF_QX_Dialog>(this); });
}

// The menu belongs to the caller's tree and may outlive this layer, so the callback holds a weak
// reference and a tap after the layer has gone does nothing.
SceneMenu* SelectScene_QX_Layer::SceneButton(std::string_view picture, Point position, int tag) {
    auto* menu = make<SceneMenu>();
    const auto dispatch = [self = WeakRef(this)](MenuItem* item) {
        if (self) self->QX_callbackBt(item);
    };
    // Position and tag go to the item, not to the menu. The item is what the handler receives, so
    // it can tell buttons apart by tag.
    menu->addAt(MenuItem::create(Sprite::create(picture), nullptr, nullptr, dispatch), position, 0, tag);
    return menu;
}

// m_moreOpen holds the state the panel is heading for, not what the animation has reached, so a
// second tap in mid-movement turns it round. Stopping the old action first keeps two scalings from
// pulling at the panel; the new one starts from the height reached so far.
void SelectScene_QX_Layer::showMorePanel(bool open) {
    m_moreOpen = open;
    Node* panel = m_layout->get("Img_MoreInfoBg");
    panel->stopAllActions();
    panel->runAction(open ? act::scaleXYTo(kMorePanelSeconds, 1, 1, ease::backOut)
                          : act::scaleXYTo(kMorePanelSeconds, 1, 0, ease::backIn));
}

// The tag serves as the lock: it keeps a second copy from opening here, and the arena button and
// showNextDialog look for it too.
void SelectScene_QX_Layer::openFreeGold() {
    if (runningScene()->childByTag(kFreeGoldTag)) return;
    openDialog<FreeGold_QX_Dialog>()->setTag(kFreeGoldTag);
}

// Receives the advert's result. Other codes return before anything is touched, so the registration
// lasts until the advert's own answer comes. Sound and lobby music return whatever the outcome,
// but only the text "1" asks for the reward.
void SelectScene_QX_Layer::PayCallback(int code, const std::string& text) {
    if (code != HostResult::kAdvert) return;
    JniSink::share()->destoryJniRes(this);  // Other dialogs' adverts are not ours to pay for.
    Sound_QX_Helper::share()->resumeGameEffects();
    Sound_QX_Helper::share()->changeBackMusic(SoundId::kMusicLobby);
    if (text == "1") QX_sendLobbyData(LobbyRequest::AdvertReward);
}

// Does nothing unless a dig is still marked as playing. The message is chosen from the rewards as
// they stand before the request goes out: none found means the player is told of a refund, one or
// more means a settlement.
void SelectScene_QX_Layer::settleInterruptedDig() {
    const Drill_QX_Helper& drill = *Drill_QX_Helper::share();
    if (!drill.isPlaying()) return;
    const int said = drill.getAllReward().empty() ? StringId::kDigRefunded : StringId::kDigSettled;
    // If the request can't be sent, the player is told nothing, as nothing has been settled.
    if (!QX_sendLobbyData(LobbyRequest::DrillSettle)) return;
    // Once the lobby stands, over whatever opens with it.
    after(kDigToldAfter, [said] { Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(said)); });
}
