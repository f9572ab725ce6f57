/*
 * Runs the prize wheel's page from tap to prize. A tap only sends a request; the server's reply
 * either brings up a message or starts a spin, which takes the stake from the score, blocks
 * touches and turns the wheel to the drawn sector. When the wheel stops, the closing step
 * refreshes the figures, lets touches through again and shows the payout. Stakes and payouts come
 * from the helper, which holds the spins left.
 */
#include "activity/zhuanpan/Activity_QX_ZhuanPan.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "activity/page/PageWidgets.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPanHelper.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/Format.h"
#include "foundation/ui/Wheel.h"
#include "lobby/prize/PrizeDisplay.h"
#include "server/protocol/LobbyRecords.h"

namespace {

using Wheel = Activity_QX_ZhuanPanHelper;

constexpr int kStatisticSpinBase = 1679;
constexpr int kTenThousand = 10000;

// The payouts of the last spin are too long for a decimal.
std::string GetScoreString(int64_t coins) {
    // With 7 spins left the lowest payout, 33000, is written 3.3W; with 1 left it is 24057000 and
    // is written 2406W, rounded to a whole number.
    if (coins < kTenThousand) return std::to_string(coins);
    return formatText(Wheel::share()->QX_GetRemainTimes() == 1 ? "%.0fW" : "%.1fW",
                      static_cast<double>(coins) / kTenThousand);
}

}  // namespace

void Activity_QX_ZhuanPan::onEnter() {
    // Comes before the figures are read, so that they show the spins left after any change this
    // check makes.
    Wheel::share()->QX_CheckActiveInit();
    if (!enterWithLayout(kLayout)) return;
    onTap("Btn_ZhuanPanStart", [this] { QX_sendLobbyData(LobbyRequest::Wheel); });
    QX_UpdateZhuanPanInfo(true);
}

void Activity_QX_ZhuanPan::QX_UpdateZhuanPanInfo(bool usable) {
    postNotification("IsBtnClick", usable ? 1 : 0);
    page::setUsable(widget("Btn_ZhuanPanStart"), usable);
    if (!usable) return;
    const Wheel* wheel = Wheel::share();
    setText("AtlasRemainTimes", wheel->QX_GetRemainTimes());
    setText("AtlasNeedScore", wheel->GetZhuanPanNeedScore());
    setText("Label_Best", wheel->GetZhuanPanReward(Wheel::kSectors - 1));
    for (int index = 0; index < Wheel::kSectors; ++index) {
        setText(page::numbered("Label_", index), GetScoreString(wheel->GetZhuanPanReward(index)));
    }
}

bool Activity_QX_ZhuanPan::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* spin = data.as<WheelReply>();
    if (sub != LobbyReply::Wheel || !spin) return false;
    switch (spin->state) {
        case WheelState::NoSpinsLeft: Pop_QX_Dialog::QX_createSimpleMsg("活动次数已经达到7次!"); break;
        case WheelState::TooFewCoins: Pop_QX_Dialog::QX_createSimpleMsg("您的金币不足,赶紧到商城购买吧!"); break;
        case WheelState::Spun: Activity_QX_ZhuanPanStart(*spin); break;
    }
    updateHints();
    return true;
}

void Activity_QX_ZhuanPan::Activity_QX_ZhuanPanStart(const WheelReply& spin) {
    blockTouches();
    GameScoreProxy::share()->addScore(ownCoinsKind(), -spin.price);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticSpinBase + spin.spins, spin.coins - spin.price);
    QX_UpdateZhuanPanInfo(false);
    // The reply numbers sectors from 1, the wheel from 0. Touches stay blocked until the callback
    // runs, as the unblocking is done there.
    ui::spinWheel(widget("Img_Pan"), spin.sector - 1, Wheel::kSectors,
                  [this, payout = spin.coins] { Activity_QX_ZhuanPanOver(payout); });
}

void Activity_QX_ZhuanPan::Activity_QX_ZhuanPanOver(int64_t payout) {
    postNotification("UpdateServerScore", g_GlobalUnits.m_ownSeat);
    QX_UpdateZhuanPanInfo(true);
    unblockTouches();
    // The largest payout in the helper's tables, 21870000 * 90 / 10 = 196830000, fits in 32 bits.
    showPrizes({{kPrizeCoins2, static_cast<int32_t>(payout)}});
}
