/*
 * Plays one draw of the wheel, from the start button to the prize pop-up. The tap only sends a
 * request; the server's reply names the sector, the wheel turns to it, and the end of the spin
 * calls ZhuanPanOver. The prize travels there by value inside the callback, so the dialog keeps
 * nothing of the draw.
 */
#include "activity/goldfinger/GoldFinger_QX_ZhuanPan.h"

#include "activity/goldfinger/GoldFingerHelper.h"
#include "foundation/dialog/AutoFireHold.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/ui/Wheel.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"
#include "server/protocol/LobbyRecords.h"

namespace {

// From sector 1, in the order of the layout's disc.
constexpr std::array<SeaPrizeInfo, 6> kSectors{{
    {kPrizeDoubleCoins, 0},
    {kPrizeNewSkill, 1},
    {kPrizeSkillBag, 5},
    {kPrizeLotteryTicket, 20},
    {kPrizeCoins3, 10'000},
    {kPrizeSkill2, 3},
}};

}  // namespace

void GoldFinger_QX_ZhuanPan::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_GoldFingerZhuanPan.json")) return;
    addChild(engine::make<AutoFireHold>());
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Start", [this] { QX_sendLobbyData(LobbyRequest::GoldFinger); });
    QX_display(true);
}

bool GoldFinger_QX_ZhuanPan::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* draw = sub == LobbyReply::GoldFinger ? data.as<GoldFingerReply>() : nullptr;
    if (!draw) return false;
    // Sectors count from 1 and rows from 0: sector 4 reads row 3, which is 20 of
    // kPrizeLotteryTicket.
    SeaPrizeInfo prize = rowOrZero(kSectors, draw->sector - 1);
    // The table has 0 for this sector, since its amount comes with the reply.
    if (draw->sector == GoldFingerHelper::kDoubleSector) prize.count = saturated<int32_t>(draw->coins);

    // Nothing here turns the two buttons on again: from now on the dialog ends through the prize
    // pop-up.
    widget("Btn_Start")->setTouchable(false);
    widget("Btn_Close")->setAvailable(false);
    ui::spinWheel(widget("Img_Pan"), draw->sector - 1, kSectors.size(), [this, prize] { ZhuanPanOver(prize); });
    return true;
}

void GoldFinger_QX_ZhuanPan::ZhuanPanOver(SeaPrizeInfo prize) {
    Socket_QX_Sink::updateActiveFreeFlag();
    GetSeaPrize_QX_Layer::open({prize})->closeWith(this);
    postNotification("UpdateServerScore", g_GlobalUnits.m_ownSeat);
}
