/*
 * Fills one dialog from either of two sources, the month's sign-in prizes or the gift of a VIP
 * level, and claims what it shows. Both sources are first brought into the same Gift, so the
 * drawing in onEnter needs no cases. A tap sends the request that fits the page; the reply comes
 * back through the lobby data event to onClaimed, which flies the coins and hands over the closing
 * of the dialog as the flight's callback.
 */
#include "lobby/signin/TotalSign_QX_Layer.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

namespace {

struct Gift {
    std::string title;
    int coins = 0;
    SeaPrizeInfo item;
    bool claimable = false;
};

// The index is the page's number, 0 or 1. It picks the coins, the item and the status here and
// travels in the claim request too, so the order of the first two pages must not change.
Gift signInGift(int index) {
    const ScoreCfg& prizes = Server_QX_Config::share()->QX_GetScoreCfg();
    return {index == 0 ? "15天签到礼包" : "全勤礼包",
            prizes.iDailyTotalScore[index],
            {prizes.iDailyTotalType[index], prizes.iDailyTotalCount[index]},
            DailyLand_QX_Helper::share()->QX_GetTotalSignTask(index).cbStatus == RewardStatus::Claimable};
}

// A level without a reward gives an empty Gift: no title, 0 coins and claimable false, which keeps
// the button off.
Gift vipGift(int level) {
    const VipRewardInfo* reward = VipLevel_QX_Helper::getReward(level);
    if (!reward) return {};
    return {formatText("VIP%d礼包", level),
            reward->coins,
            {kPrizeSkill2, reward->skill6Charges},
            VipLevel_QX_Helper::share()->isReceive(level) == VipRewardState::Open};
}

}  // namespace

void TotalSign_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_TotalSignLayer.json")) return;
    onTap("Btn_Public_Close", [this] { destroy(); });
    onTap("Public_BtnGet", [this] { claim(); });

    const Gift gift = m_page == Page::VipGift ? vipGift(m_vipLevel) : signInGift(static_cast<int>(m_page));
    setText("Title", gift.title);
    setText("Num_TotalSignLayer_Prize", prizeCaption({kPrizeCoins0, gift.coins}));
    setImage("Img_Icon", prizePicture(gift.item.type));
    setText("AtlasLabel_JinPao", prizeCaption(gift.item));
    widget("Public_BtnGet")->setAvailable(gift.claimable);
    QX_display(true);
}

void TotalSign_QX_Layer::claim() {
    // The gift is taken from the tap on, and shows once it has landed, a frame or two later.
    widget("Public_BtnGet")->setAvailable(false);
    if (m_page == Page::VipGift) {
        QX_sendLobbyData(LobbyRequest::VipReward, IndexRecord{m_vipLevel});
    } else {
        QX_sendLobbyData(LobbyRequest::SignIn, SignInRequest{SignKind::Total, static_cast<uint8_t>(m_page)});
    }
}

bool TotalSign_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    if (const auto* gift = data.as<AmountRecord>(); gift && sub == LobbyReply::VipReward) onClaimed(gift->amount);
    if (const auto* prize = data.as<SignInReply>(); prize && sub == LobbyReply::SignIn) onClaimed(prize->coins);
    return false;
}

void TotalSign_QX_Layer::onClaimed(int coins) {
    // Without coins there is no flight to close the dialog, so it stays open with its button off.
    if (coins > 0) GameScoreProxy::share()->QX_flyScore(emType::Coins, coins, true, this, [this] { destroy(); });
    Socket_QX_Sink::updateActiveFreeFlag();
    widget("Public_BtnGet")->setAvailable(false);
}
