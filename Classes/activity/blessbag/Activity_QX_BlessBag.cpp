/*
 * Draws the page from the helper's counters and keeps none of its own. A tap only sends a request;
 * the prize arrives in the lobby's reply, which shows it and redraws the page.
 */
#include "activity/blessbag/Activity_QX_BlessBag.h"

#include "activity/blessbag/Activity_QX_BlessBagHelper.h"
#include "activity/page/PageWidgets.h"
#include "engine/skeleton/Skeleton.h"
#include "foundation/text/Format.h"
#include "server/protocol/LobbyRecords.h"

using Bags = Activity_QX_BlessBagHelper;

void Activity_QX_BlessBag::onEnter() {
    Bags::share()->QX_CheckActiveInit();
    // Without the layout there are no widgets to bind or fill.
    if (!enterWithLayout(kLayout)) return;
    onTap("Btn_GetBlessBag", [this] { QX_sendLobbyData(LobbyRequest::BlessBag); });
    UpdateActivity_QX_BlessBag();
    startCountdown();
}

void Activity_QX_BlessBag::UpdateActivity_QX_BlessBag() {
    const Bags* bags = Bags::share();
    const int unopened = bags->GetTotalBagCount() - bags->GetOpenBagCont();
    // A shot pays for one bag at most, so a costly one can leave more than a bag's price counted:
    // 1,400,000 + 3,200,000 - 1,500,000 leaves 3,100,000. The clamp then shows 0, not a negative
    // amount.
    const int missing = std::max(Bags::kCoinsPerBag - bags->GetBlessBagExpendScore(), 0);
    setText("AtlasLabel_RedBag_Open", bags->GetOpenBagCont());
    setText("AtlasLabel_RedBag_Close", unopened);
    setText("AtlasLabel_Score_Expend", bags->GetTotalBagCount() < Bags::kBagsPerDay
                                           ? "再消耗" + page::inTenThousands(missing) + "金币可得一个福袋"
                                           : "今天的福袋已全部获得");
    setText("Label_BagCount", formatText("%d/%d", bags->GetOpenBagCont(), Bags::kBagsPerDay));
    page::showProgress(root(), bags->GetBlessBagExpendScore(), Bags::kCoinsPerBag);
    widget("Btn_GetBlessBag")->setAvailable(unopened > 0);
    widget<engine::Skeleton>("Bag")->play(unopened > 0 ? "kelingqu" : "bukelingqu");
}

bool Activity_QX_BlessBag::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* prize = data.as<PrizeRecord>();
    // Other replies, and payloads that are no prize record, are left unhandled.
    if (sub != LobbyReply::BlessBag || !prize) return false;
    showPrizes({{prize->type, prize->count}});
    UpdateActivity_QX_BlessBag();
    return true;
}
