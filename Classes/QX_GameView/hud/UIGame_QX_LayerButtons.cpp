// The button dispatcher, and the dialogs and screens that it opens.
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/HudTag.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/menus/Menu_QX_Controller.h"
#include "QX_GameView/hud/menus/SideMenus.h"
#include "QX_GameView/hud/rewards/RewardDisplay.h"
#include "QX_GameView/hud/tasks/TaskDisplay.h"
#include "QX_GameView/levelmap/Toll_QX_Layer.h"
#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/hub/HolidayActive_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/Game_QX_Tools.h"
#include "lobby/advert/ADPop_QX_Dialog.h"
#include "lobby/bag/UseProp_QX_Layer.h"
#include "lobby/cannons/SelectCannon_QX_Layer.h"
#include "lobby/exchange/Exchange_QX_Dialog.h"
#include "lobby/freegold/FreeGold_QX_Dialog.h"
#include "lobby/help/FishHelp_QX_Layer.h"
#include "lobby/lottery/Raffle_QX_Dialog.h"
#include "lobby/medals/Fruition_QX_Layer.h"
#include "lobby/medals/MedalInfo_QX_Layer.h"
#include "lobby/scene/GameScene.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "lobby/settings/FishSet_QX_Layer.h"
#include "lobby/timebags/Time_QX_Rewards.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/Fish_QX_Callback.h"
#include "server/protocol/LobbyRecords.h"
#include "server/protocol/MessageIds.h"
#include "store/offers/FirstPay_QX_Dialog.h"
#include "store/shop/Store_QX_Dialog.h"
#include "store/vip/Vip_QX_Dialog.h"

using namespace engine;
using namespace HudTag;

namespace {

constexpr int kLeastLotteryCoins = 5000;
constexpr int kPayEntranceTable = 1;
constexpr int kOfferedVipPage = 2;

void openPayDialog(int tag) {
    // The entrance is noted before the dialog is chosen, and so also when none opens.
    PanStatistics_QX_Helper::share()->setSub1ID(kPayEntranceTable);
    if (tag != kFirstPay) {
        // The gift-bag button lands on the gold tab and the second-tab button on the limited one.
        openDialog<Store_QX_Dialog>(tag == kSecondStoreTab ? StoreTab::Limited : StoreTab::Gold);
    } else if (!VipLevel_QX_Helper::share()->getFirstOne()) {
        openDialog<FirstPay_QX_Dialog>(true);
    }
}

}  // namespace

// The tag is offered to one handler after another, and the first to return true ends the search.
// The menu and reward handlers use the panels made with the layout, so an interface without one
// skips them, while the cannon and dialog buttons still work there.
void UIGame_QX_Layer::QX_callbackBt(int tag) {
    if (m_layout) {
        // A tap elsewhere folds the purse away. The purse's own button is left out because
        // togglePurse() would otherwise find it closed and open it again.
        if (tag != kPurse) m_rewards->closePurse();
        if (onMenuButton(tag) || onRewardButton(tag)) return;
    }
    if (!onCannonButton(tag)) onDialogButton(tag);
}

bool UIGame_QX_Layer::onCannonButton(int tag) {
    if (kPowers.contains(tag)) {
        // Powers count from 1, so the first button of the range gives power 1.
        selectPower(kPowers.indexOf(tag) + 1);
        showPowerBtn(false);
        return true;
    }
    switch (tag) {
        case kStepUp:
        case kStepDown: QX_changeCannon(ownSeat(), tag == kStepUp); break;
        case kHighestMultiple:
        case kLowestMultiple: changeMulity(tag == kHighestMultiple); break;
        case kUnlock:
        case kUnlockOffer:
        case kUnlockList: ShowLockPass_QX_Layer(); break;
        // Whether the power buttons are out is read from the first of them being a child of this
        // layer, and the opposite is asked for.
        case kPowerToggle: showPowerBtn(!childByTag(kPowers.first)); break;
        default: return false;
    }
    return true;
}

bool UIGame_QX_Layer::onMenuButton(int tag) {
    using Panel = SideMenus::Panel;
    // The ranges of tags are tested before the switch, as their offset is the argument: the first
    // speed button gives speed 0, the first torpedo grade 0.
    if (kSpeeds.contains(tag)) {
        selectQuick(kSpeeds.indexOf(tag));
        // Choosing a speed closes the panels; launching a torpedo or a submarine leaves them open,
        // so several can be sent in a row.
        m_menus->closePanels();
        return true;
    }
    if (kTorpedoes.contains(tag)) {
        BoxBombAni(kTorpedoes.indexOf(tag));
        return true;
    }
    if (kSubmarines.contains(tag)) {
        useNewPropSkill(kSubmarines.indexOf(tag));
        return true;
    }
    switch (tag) {
        case kSpeedToggle: m_menus->toggle(Panel::Speed); break;
        case kWelfareToggle: m_menus->toggle(Panel::Welfare); break;
        case kTorpedoToggle:
            // Torpedoes and submarines are for rooms only; elsewhere the tap brings a message and
            // the panel stays as it is.
            hud::inRoom() ? m_menus->toggle(Panel::Torpedo) : alertMessage("此房间不可使用鱼雷");
            break;
        case kSubmarineToggle:
            hud::inRoom() ? m_menus->toggle(Panel::Submarine) : alertMessage("此房间不可使用潜艇");
            break;
        case kHideLeft:
        case kShowLeft: m_menus->showLeftInfo(tag == kShowLeft); break;
        case kHideRight:
        case kShowRight: m_menus->showRightInfo(tag == kShowRight); break;
        case kDropDownMenu: toggleMenu(); break;
        case kSidePanelToggle: toggleSidePanel(); break;
        case kAutoFire:
        case kStopFire:
            // Two buttons share this case: one starts the automatic fire, the other ends it. The
            // call after it is made for both.
            tag == kAutoFire ? startAutoFire() : UpdateAutoFire(false);
            PlayVipFunctionAni(false);
            break;
        case kSkins:
            openDialog<SelectCannon_QX_Layer>();
            PlayVipFunctionAni(false);
            break;
        default: return false;
    }
    return true;
}

bool UIGame_QX_Layer::onRewardButton(int tag) {
    switch (tag) {
        case kTimeBag: takeTimeBag(); break;
        case kPurse: m_rewards->togglePurse(); break;
        case kTakePurse: takePurse(); break;
        case kLevelTask: m_tasks->explainTollTask(); break;
        case kDailyTasks: ShowEveryDayInfo(); break;
        case kTakeRelief:
            // The display is told at once that the coins are taken, without waiting here for an
            // answer to the request.
            m_callback->QX_SendGetFreeScoreScore();
            m_rewards->GetFreeScoreOver();
            break;
        default: return false;
    }
    return true;
}

// Last in the chain, so a tag that nobody knows ends here in silence.
void UIGame_QX_Layer::onDialogButton(int tag) {
    if (kSeatMedals.contains(tag)) {
        // A tap on one's own medals is passed on as the medals button, so both open the same
        // dialog; another seat's opens the smaller information layer.
        if (kSeatMedals.indexOf(tag) == ownSeat()) return onDialogButton(kMedals);
        openDialogIn<MedalInfo_QX_Layer>(this);
        return;
    }
    switch (tag) {
        case kLeave: m_sink->backLobby(); break;
        // The next room is only proposed: gotoScene() asks before anything changes.
        case kNextRoom: gotoScene(hud::level() + 1); break;
        case kLottery: openLottery(); break;
        case kActivities: openActivities(kNoActivity); break;
        case kNewPlayerActivity: openActivities(kActivityNewPlayer); break;
        case kGiftBags:
        case kFirstPay:
        case kSecondStoreTab: openPayDialog(tag); break;
        case kSettings: openDialog<FishSet_QX_Layer>(FishSet_QX_Layer::SetType::Battle); break;
        case kOptions:
        case kHelp: FishHelp_QX_Layer::open(gameScene(), SingleGame_QX_Layer::current()); break;
        case kBag: openDialog<UseProp_QX_Layer>(); break;
        case kExchange: openDialog<Exchange_QX_Dialog>(); break;
        case kFreeCoins: FreeGold_QX_Dialog::open()->SetUIGame_QX_Layer(this); break;
        case kMedals: openDialog<Fruition_QX_Layer>(); break;
        case kTestMessage: alertMessage("1"); break;
        case kClosePoster:
            // The poster and its closing button are separate children of this layer, so both have
            // to be removed.
            removeChildByTag(kPoster);
            removeChildByTag(kClosePoster);
            break;
        default: break;
    }
}

void UIGame_QX_Layer::openLottery() {
    const int64_t coins = UserScore_QX_Helper::share()->getMeScore()->lScore;
    // 4999 coins bring the message, 5000 open the lottery, which is handed the balance read here.
    if (coins < kLeastLotteryCoins) return alertMessage(FileString::format(StringId::kNeedsCoins, kLeastLotteryCoins));
    openDialog<Raffle_QX_Dialog>(coins);
}

// With kNoActivity the hub opens at its first page.
void UIGame_QX_Layer::openActivities(int activity) {
    // The check is for a named activity only; the hub itself opens without it.
    if (activity != kNoActivity && !HolidayActive_QX_Helper::share()->IsOpenHolidayActive(activity)) {
        return alertMessage("活动已关闭");
    }
    // ShowDailyLand_QX_Layer() looks for this tag on the game scene to tell whether the hub is
    // open already.
    openDialog<HolidayActive_QX_Layer>(activity)->setTag(kActivityHub);
}

void UIGame_QX_Layer::ShowDailyLand_QX_Layer() {
    // Runs from the timer set on entering the table. A player may have opened the hub by then, and
    // a second one must not be laid over it.
    if (!gameScene()->childByTag(kActivityHub)) openActivities(kNoActivity);
}

void UIGame_QX_Layer::openVipDialog() {
    openDialog<Vip_QX_Dialog>(kOfferedVipPage);
}

void UIGame_QX_Layer::QX_DialogConfirm() {
    // The question goes before the dialog that it leads to, so the two do not stand together.
    Pop_QX_Dialog::RemovePopDialog();
    openVipDialog();
}

void UIGame_QX_Layer::takePurse() {
    // From VIP level 1 the purse is requested straight away. Below it, the player is told what is
    // needed, and confirming leads to the VIP dialog by the same way as the offer.
    if (VipLevel_QX_Helper::share()->getVipLevel() >= 1) return m_callback->QX_SendGetMorrowPurseScore();
    Pop_QX_Dialog::createOk(this, FileString::getStringByID(StringId::kPurseNeedsVip), [this] { QX_DialogConfirm(); });
}

void UIGame_QX_Layer::takeTimeBag() {
    // A bag that is not ready opens the list of bags with the seconds still to wait. A ready one
    // goes through the advert dialog if the channel has adverts on, which is given the request to
    // make, and is otherwise requested directly.
    if (!m_rewards->isBagReady()) {
        if (auto* bags = openDialog<Time_QX_Rewards>()) bags->SetRemainTime(GetRewardTime());
    } else if (Server_QX_Config::share()->QX_GetChannelCfg().bAdvertising == 1) {
        openDialog<ADPop_QX_Dialog>(LobbyRequest::TimeBag);
    } else {
        QX_sendLobbyData(LobbyRequest::TimeBag, TimeBagRequest{});
    }
}

// The drop-down menu and the side panel

void UIGame_QX_Layer::ClickMenuBtn() {
    // Safe to repeat: with the menu open already, nothing happens.
    if (!m_menuOpen) toggleMenu();
}

void UIGame_QX_Layer::toggleMenu() {
    // Taps are ignored while the task display is still sliding from the last one.
    if (!m_menuEnabled) return;
    const Node* button = childByTag(kDropDownMenu);
    // The picture that bounces is a child of the button and carries the same tag, hence the lookup
    // in two steps.
    if (Node* item = button ? button->childByTag(kDropDownMenu) : nullptr) {
        item->stopAllActions();
        // A quick second tap may catch the picture half shrunk; it starts again from full size.
        item->setScale(1);
        item->runAction(act::sequence({act::scaleTo(0.1f, 0.8f), act::scaleTo(0.15f, 1, ease::backOut)}));
    }
    if (m_menuController) m_menuController->showMenu();
    m_menuOpen = !m_menuOpen;
    // Without a task display, or during the rage skill, nothing slides, so the menu is not locked
    // either: no callback would come to unlock it.
    if (!m_tasks || getSkillStatus(SkillId::Rage)) return;
    // Locked before the move is asked for, so that a callback arriving at once is not overwritten.
    m_menuEnabled = false;
    m_tasks->MoveTaskInfo(m_menuOpen, [this] { m_menuEnabled = true; });
}

void UIGame_QX_Layer::toggleSidePanel() {
    Node* panel = childByTag(kSidePanel);
    if (!panel) return;
    // The state turns at the tap, not when the panel arrives, so a tap during the move sends it
    // back.
    m_sidePanelIn = !m_sidePanelIn;
    // The panel's x is the right edge less 50 while it is in and plus 50 while it is out; the
    // arrow points the way that the next tap will move it.
    panel->runAction(act::moveTo(0.3f, {offRight(m_sidePanelIn ? -50 : 50), offCenterY(0)}));
    if (auto* toggle = panel->childByTag<Menu>(kSidePanelToggle)) {
        Game_QX_Tools::changeButtonImage(toggle, m_sidePanelIn ? "kit_arrow_right.png" : "kit_arrow_left.png");
    }
}

// Other screens

void UIGame_QX_Layer::gotoScene(uint16_t level) {
    // The level waits in a member because GotoSceneConfirm(), which derived interfaces can
    // replace, takes no argument. Cancelling leaves it unused until the next question overwrites
    // it.
    m_pendingLevel = level;
    Pop_QX_Dialog::createOkAndCancel(this, FileString::getStringByID(StringId::kConfirmChangeRoom),
                                     [this] { GotoSceneConfirm(); });
}

void UIGame_QX_Layer::GotoSceneConfirm() {
    Pop_QX_Dialog::RemovePopDialog();
    // The current room is kept in one byte, so levels have to stay within 255. It is set before
    // the loading screen opens, which is given the level as well.
    g_GlobalUnits.m_currentToll = static_cast<uint8_t>(m_pendingLevel);
    GameLoad_QX_Layer::open(m_pendingLevel);
}

void UIGame_QX_Layer::onExitGameConfirm() {
    Pop_QX_Dialog::RemovePopDialog();
    // Confirming the exit leads to the level map, unlike the leave button, which goes back to the
    // lobby through the sink.
    Toll_QX_Layer::open();
}
