/*
 * Shows the prizes of one pending request and sends that request once the player has chosen.
 * onEnter binds the buttons and fills the slots from prizesOf; Btn_Get sends at once, while
 * Btn_GetDouble starts an advert and waits for jniCallback. Both ways end in QX_sendGetPrize,
 * which closes the dialog and puts into the request whether an advert was watched.
 */
#include "lobby/advert/ADPop_QX_Dialog.h"

#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/Format.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/medal/MedalRules.h"
#include "model/reward/FirstAidHelper.h"
#include "model/reward/TimeBagHelper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/prizes/AdvertPrizes.h"
#include "server/protocol/LobbyRecords.h"

namespace {

constexpr float kPrizePitch = 180;

// The amounts are those without an advert; the factor stands on the button alone. A request of
// another kind gives an empty list, so no slot is drawn.
std::vector<SeaPrizeInfo> prizesOf(LobbyRequest request, int which) {
    switch (request) {
        case LobbyRequest::Relief:
            return {{kPrizeCoins0, FirstAidHelper::kCoins * VipLevel_QX_Helper::share()->GetVipReceiveFirstMultiple()}};
        case LobbyRequest::TimeBag: return {{kPrizeCoins0, TimeBagHelper::share()->QX_GetCurrentBagScore()}};
        case LobbyRequest::SignIn:
            return {DailyLand_QX_Helper::QX_GetNewSignPrizeInfo(DailyLand_QX_Helper::GetTodayDate() - 1)};
        case LobbyRequest::MedalDayPrize: return medalDayPrize(which);
        default: return {};
    }
}

}  // namespace

void ADPop_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ADPopDialog.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Get", [this] { QX_sendGetPrize(false); });
    onTap("Btn_GetDouble", [this] {
        JniSink::share()->Advertisement({this, &ADPop_QX_Dialog::jniCallback}, {});
        LoadDialog::create();
    });
    QX_updatePrizeInfo();
    QX_display(true);
}

void ADPop_QX_Dialog::QX_updatePrizeInfo() {
    const std::vector<SeaPrizeInfo> prizes = prizesOf(m_request, m_which);
    // Centres the row on 0: three prizes stand at -180, 0 and 180, two at -90 and 90. std::ssize
    // is signed, so taking 1 from an empty list's size doesn't wrap.
    float x = -kPrizePitch * static_cast<float>(std::ssize(prizes) - 1) / 2;
    for (const SeaPrizeInfo& prize : prizes) {
        Node* slot = widget("Panel_Prizes")->addAt(root()->instantiate("Img_PrizeBg"), {x, 0});
        ui::setImage(slot, "Img_Icon", prizePicture(prize.type));
        ui::setText(slot, "AtlasLabel_Count", prizeCaption(prize));
        x += kPrizePitch;
    }
    // Relief has a factor for each kind, the other prizes share one; a factor of 2 reads "2倍领取".
    const int factor = m_request == LobbyRequest::Relief ? reliefAdvertFactor(m_which) : kAdvertFactor;
    setText("Btn_GetDouble", formatText("%d倍领取", factor));
}

void ADPop_QX_Dialog::jniCallback(int code, const std::string& text) {
    if (code != HostResult::kAdvert) return;
    LoadDialog::removeLoadLayer();
    // "1" takes the multiple. After "0" or "2" the dialog stays open, so the player can try again
    // or take the plain prize.
    if (text == "1") {
        QX_sendGetPrize(true);
    } else if (text == "0") {
        Pop_QX_Dialog::QX_createSimpleMsg("加载失败");
    } else if (text == "2") {
        Pop_QX_Dialog::QX_createSimpleMsg("播放取消");
    }
}

void ADPop_QX_Dialog::QX_sendGetPrize(bool advertWatched) {
    // A second tap, or an advert result that comes after the plain prize was taken, finds the
    // dialog closing and sends nothing.
    if (isClosing()) return;
    destroy();
    switch (m_request) {
        case LobbyRequest::SignIn:
            QX_sendLobbyData(m_request, SignInRequest{advertWatched ? SignKind::TodayWithAdvert : SignKind::Today});
            break;
        case LobbyRequest::Relief:
            QX_sendLobbyData(m_request, ReliefRequest{m_which, advertWatched});
            // Posted as the request leaves, not when the reply comes.
            postNotification("GetFreeScoreOver");
            break;
        case LobbyRequest::TimeBag: QX_sendLobbyData(m_request, TimeBagRequest{advertWatched}); break;
        case LobbyRequest::MedalDayPrize:
            QX_sendLobbyData(m_request, MedalDayPrizeRequest{m_which, advertWatched});
            postNotification("UpdateHint");
            postNotification("UpdateSelectSceneHint");
            break;
        default: break;
    }
}
