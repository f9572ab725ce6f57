/*
 * Runs the wheel from the tap to the prize. The start button only sends a request; the server's
 * reply carries the sector that the wheel turns to, and the end of the turn shows the prize.
 * Touches and both buttons are blocked in between. The spin counts belong to the shared helper, so
 * the page redraws them on entry, on a new day, after a turn and when AddRemainTimes_CrazyPan is
 * posted.
 */
#include "activity/crazypan/Activity_QX_CrazyPan.h"

#include "activity/crazypan/Activity_QX_CrazyPanHelper.h"
#include "activity/page/PageWidgets.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/ui/Wheel.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/save/Saturating.h"
#include "server/prizes/GoodsKind.h"
#include "server/protocol/LobbyRecords.h"

namespace {

using Wheel = Activity_QX_CrazyPanHelper;

constexpr int kSectors = g_CrazyPanPrizeInfo.size();
constexpr int kSpinPrice = 25;
constexpr int kSpinCoins = 325000;
constexpr int kPayEntrance = 13;

std::string sectorCaption(SeaPrizeInfo prize) {
    // These two are captioned by type alone, because their count of 1 in the table says nothing
    // about the amount won.
    if (prize.type == kPrizeDoubleCoins) return "金币翻倍";
    if (prize.type == kPrizeHalfCoins) return "金币+50%";
    return isCoinPrize(prize.type) ? page::inTenThousands(prize.count) + "金币" : prizeCaption(prize);
}

}  // namespace

void Activity_QX_CrazyPan::onEnter() {
    Wheel::share()->QX_CheckActiveInit();
    if (!enterWithLayout(kLayout)) return;
    onTap("Btn_CrazyPanStart", [this] { QX_sendLobbyData(LobbyRequest::CrazyWheel); });
    onTap("Btn_CrazyPan_Pay", [this] {
        QX_pay_unify(GoodsKind::CrazySpin, kSpinPrice, kSpinCoins, PayMethod::Default, PayType::CrazySpin);
        PanStatistics_QX_Helper::share()->setSub2ID(kPayEntrance);
    });
    for (int index = 0; const SeaPrizeInfo prize : g_CrazyPanPrizeInfo) {
        engine::Widget* sector = widget(page::numbered("Sector_", index++));
        ui::setImage(sector, "Icon", prizePicture(prize.type));
        ui::setText(sector, "Count", sectorCaption(prize));
    }
    observe("AddRemainTimes_CrazyPan", &Activity_QX_CrazyPan::QX_UpdateCrazyPanInfo);
    QX_UpdateCrazyPanInfo();
    followDays();
}

void Activity_QX_CrazyPan::QX_UpdateCrazyPanInfo() {
    const bool free = Wheel::share()->GetRemainTimes_CrazyPanFree() > 0;
    show("Img_CrazyPan_Pay_Free", free);
    // The free mark takes the place of the number: with 1 free and 3 bought spins the 4 stays
    // hidden, and once the free spin is used the 3 appears.
    show("AtlasRemainTimes", !free);
    setText("AtlasRemainTimes", Wheel::share()->GetRemainTimes_CrazyPanAll());
}

void Activity_QX_CrazyPan::QX_SetClickBtn(bool usable) {
    page::setUsable(widget("Btn_CrazyPanStart"), usable);
    page::setUsable(widget("Btn_CrazyPan_Pay"), usable);
}

bool Activity_QX_CrazyPan::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* spin = data.as<WheelReply>();
    if (sub != LobbyReply::CrazyWheel || !spin) return false;
    if (spin->state == WheelState::Spun) {
        Activity_QX_CrazyPanStart(spin->sector, spin->coins);
    } else {
        Pop_QX_Dialog::QX_createSimpleMsg("您的活动次数不足");
    }
    return true;
}

void Activity_QX_CrazyPan::Activity_QX_CrazyPanStart(int sector, int64_t coins) {
    // The reply counts sectors from 1, the table from 0: sector 4 reads row 3, which is 5000
    // coins.
    SeaPrizeInfo prize = Wheel::share()->GetCrazyPanReward(sector - 1);
    // A share of the player's coins has no fixed size, so the amount in the reply replaces the
    // table's 1, limited to what the 32-bit count can hold.
    if (prize.type == kPrizeHalfCoins || prize.type == kPrizeDoubleCoins) prize.count = saturated<int32_t>(coins);
    blockTouches();
    QX_SetClickBtn(false);
    // The prize is captured by value, since the local ends with this function and the callback may
    // run later.
    ui::spinWheel(widget("Img_Pan"), sector - 1, kSectors, [this, prize] { Activity_QX_CrazyPanPanOver(prize); });
}

void Activity_QX_CrazyPan::Activity_QX_CrazyPanPanOver(SeaPrizeInfo prize) {
    unblockTouches();
    QX_SetClickBtn(true);
    QX_UpdateCrazyPanInfo();
    showPrizes({prize});
    postNotification("UpdateServerScore", g_GlobalUnits.m_ownSeat);
}
