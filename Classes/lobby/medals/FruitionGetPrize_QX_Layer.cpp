/*
 * Fills a popup with the icons of one day prize and the points it needs, and opens the claim
 * button only if the medal helper reports the prize as claimable. A claim goes through an advert
 * dialog or straight to the server. The popup closes on cancel or when the MedalDayPrize reply
 * comes in.
 */
#include "lobby/medals/FruitionGetPrize_QX_Layer.h"

#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"
#include "lobby/advert/ADPop_QX_Dialog.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/common/Tables.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/medal/MedalRules.h"
#include "server/protocol/LobbyRecords.h"

namespace {

constexpr int kPrizesWithAdvert = 2;
constexpr engine::Color kUnclaimableTint{100, 100, 100};

}  // namespace

void FruitionGetPrize_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_FruitionGetPrizeLayer.json")) return;
    int slot = 0;
    for (const SeaPrizeInfo line : medalDayPrize(m_index)) showPrize(widget(formatText("Icon_%d", slot++)), line);
    setText("Label_Target",
            formatText("今日积分达到%d即可领取",
                       rowOrZero(Server_QX_Config::share()->QX_GetScoreCfg().iTodayFrutionScore, m_index)));
    onTap("Btn_Cancel", [this] { destroy(); });
    onTap("Btn_GetPrize", [this] { claim(); });
    // A player who is short of points can still open the popup to see the target, so the button is
    // both dimmed and closed to touches.
    if (!MedalLevel_QX_Helper::share()->QX_checkTodayMedal(m_index)) {
        widget("Btn_GetPrize")->setTouchable(false);
        widget("Btn_GetPrize")->setColor(kUnclaimableTint);
    }
    QX_display(true);
}

void FruitionGetPrize_QX_Layer::claim() {
    // With adverts on, prizes 0 and 1 go through the advert dialog, which is given the same
    // request and index; from 2 up the claim is sent directly.
    if (Server_QX_Config::share()->QX_GetChannelCfg().bAdvertising == 1 && m_index < kPrizesWithAdvert) {
        openDialogIn<ADPop_QX_Dialog>(this, LobbyRequest::MedalDayPrize, m_index);
    } else {
        QX_sendLobbyData(LobbyRequest::MedalDayPrize, MedalDayPrizeRequest{m_index});
    }
}

// The reply goes on to the medal dialog behind.
bool FruitionGetPrize_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload) {
    if (sub == LobbyReply::MedalDayPrize) destroy();
    return false;
}
