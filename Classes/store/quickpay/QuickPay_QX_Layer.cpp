/*
 * Sells the current ladder pack and asks for relief coins, with two faces chosen by m_status.
 * onEnter loads the layout and then wires either a table dialog, whose close button counts as a
 * refusal, or a hub page with a countdown on the claim button. A purchase climbs the ladder before
 * a pack is redrawn. A relief claim goes to the server or is handed to the advert dialog, and the
 * reply comes in through QX_onLobbyDataEvent, which sets the coins flying.
 */
#include "store/quickpay/QuickPay_QX_Layer.h"

#include <algorithm>

#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/Format.h"
#include "foundation/ui/TouchPriority.h"
#include "lobby/advert/ADPop_QX_Dialog.h"
#include "model/common/Calendar.h"
#include "model/reward/FirstAidHelper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"
#include "store/common/PayEntrance.h"
#include "store/quickpay/QuickPayLadder.h"

namespace {

constexpr int kMostCoinsForRelief = 50;

// By the claims left today, from one.
constexpr std::array kReliefWaitSeconds{180, 90, 30};

bool inMatch() {
    return Match_New_QX_Helper::share()->getRoom() != 0;
}

int64_t balance() {
    return FishSpace::Fishes_QX_ManageServer::getRealScore();
}

}  // namespace

void QuickPay_QX_Layer::onEnter() {
    DialogBase::onEnter();
    const bool atTable = m_status == OpenStatus::Table;
    if (!QX_setJsonFile(atTable ? "Tidelorn_QuickPay1.json" : "Tidelorn_QuickPay.json")) return;
    showCoinPack(root(), QuickPayLadder::currentPack());
    // The pack is looked up again at each tap, so after a purchase in the hub the button sells the
    // rung now shown and not the one the page opened with.
    onTap("Btn_Pay", [this] { buy(QuickPayLadder::currentPack(), PayType::QuickPay); });
    atTable ? enterAsDialog() : enterAsPage();
}

void QuickPay_QX_Layer::enterAsDialog() {
    notePayEntrance(PayEntrance::QuickPay);
    show("Image_Match_New", inMatch());
    // The order matters: helpTableWithoutPaying takes a refusal count of 0 as the first refusal,
    // and refuse changes that count. destroy comes last, since the handler works on this dialog.
    onTap("Btn_Close", [this] {
        QuickPayLadder::helpTableWithoutPaying(QuickPayLadder::Refused::QuickPay);
        QuickPayLadder::refuse();
        destroy();
    });
    QX_display(true);
}

void QuickPay_QX_Layer::enterAsPage() {
    // The page's widgets stay in front; the rest of the screen belongs to the hub.
    setTouchPriority(TouchPriority::kScreen);
    onTap("Button_13", [this] { askForRelief(); });
    setText("Label_Relief", FirstAidHelper::kCoins * VipLevel_QX_Helper::share()->GetVipReceiveFirstMultiple());
    updateFirstAid();

    const int claims = FirstAidHelper::share()->getCount();
    if (claims <= 0 || balance() >= kMostCoinsForRelief) return;
    // A countdown begun at a table is carried on. Otherwise one claim left waits 180 seconds, two
    // wait 90 and three or more wait 30: five claims give min(5, 3) - 1 = 2, the last entry. The
    // return above keeps claims at 1 or more, without which the subtraction would wrap.
    if (m_freeSeconds == 0) m_freeSeconds = kReliefWaitSeconds[std::min<size_t>(claims, kReliefWaitSeconds.size()) - 1];
    schedule(&QuickPay_QX_Layer::UpdateFreeTime, 1);
    UpdateFreeTime();
}

void QuickPay_QX_Layer::UpdateFreeTime() {
    const bool waiting = m_freeSeconds > 0;
    setText("Button_13",
            waiting ? formatText("%02d:%02d", m_freeSeconds / kSecondsPerMinute, m_freeSeconds % kSecondsPerMinute)
                    : "免费领取");
    updateFirstAid();
    if (!waiting) return unschedule(&QuickPay_QX_Layer::UpdateFreeTime);
    // Counted down after drawing, so 180 shows as 03:00 and the button stays locked through 00:01;
    // the next call finds 0, unlocks it and stops the schedule.
    --m_freeSeconds;
}

// The button shows dim while nothing can be claimed, yet takes a tap, which the server answers with the reason:
// too many coins, no claims left today, or no server time. Only the countdown makes it untouchable.
void QuickPay_QX_Layer::updateFirstAid() {
    const int claims = FirstAidHelper::share()->getCount();
    setText("AtlasLabel_11", claims);
    show("Image_14", claims > 0);
    if (m_status != OpenStatus::Hub) return;
    auto* button = widget("Button_13");
    button->setTouchable(m_freeSeconds == 0);
    button->setBright(m_freeSeconds == 0 && claims > 0 && balance() <= kMostCoinsForRelief);
}

void QuickPay_QX_Layer::askForRelief() {
    const ReliefRequest request{.kind = static_cast<int>(m_status)};
    const bool entitled = balance() <= kMostCoinsForRelief && FirstAidHelper::share()->getCount() > 0;
    // The advert comes up only for a claim the player is entitled to; any other tap goes straight
    // to the server for its reason.
    if (entitled && Server_QX_Config::share()->QX_GetChannelCfg().bAdvertising == 1) {
        openDialogIn<ADPop_QX_Dialog>(this, LobbyRequest::Relief, request.kind);
        return;
    }
    QX_sendLobbyData(LobbyRequest::Relief, request);
    postNotification("GetFreeScoreOver");
}

bool QuickPay_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* relief = sub == LobbyReply::Relief ? data.as<ReliefReply>() : nullptr;
    if (!relief) return false;
    // A refused claim carries coins of 0 or less, with the reason as text.
    if (relief->coins <= 0) {
        Pop_QX_Dialog::QX_createSimpleMsg(relief->message);
        return false;
    }
    GameScoreProxy::share()->QX_flyScore(emType::Coins, relief->coins, true);
    if (m_status == OpenStatus::Hub) showRelief(relief->coins);
    return true;
}

void QuickPay_QX_Layer::showRelief(int coins) {
    setText("Label_Gain", formatText("+%d", coins));
    root()->playAnimation("gain");
    updateFirstAid();
}

void QuickPay_QX_Layer::QX_paySuccess(const std::string&) {
    QuickPayLadder::climb(m_lPayPrice);
    if (inMatch()) Activity_QX_Match_New_QX_Helper::share()->updateTaskInfo(kMatchTaskQuickPay, 1);
    if (m_status == OpenStatus::Hub) return showCoinPack(root(), QuickPayLadder::currentPack());

    // The dialog closes when the coins have landed. Closing it sooner is no refusal.
    widget("Btn_Pay")->setAvailable(false);
    onTap("Btn_Close", [this] { destroy(); });
}

void QuickPay_QX_Layer::QX_scoreFlyFinish() {
    if (m_status == OpenStatus::Table) destroy();
}
