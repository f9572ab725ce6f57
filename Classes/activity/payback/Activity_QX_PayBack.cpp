/*
 * Lists the rebate tiers with the money paid so far and lets the player claim those reached. All
 * figures and statuses come from Activity_QX_PayBackHelper, and UpdateActivity_QX_PayBack redraws
 * every row from it on entering, on "PayAddScore" and after a claim. A claim first marks the tier
 * in the helper and then asks the lobby server, whose reply opens the prize pop-up.
 */
#include "activity/payback/Activity_QX_PayBack.h"

#include "activity/page/PageWidgets.h"
#include "activity/payback/Activity_QX_PayBackHelper.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"
#include "store/shop/Store_QX_Dialog.h"

using namespace engine;

namespace {

constexpr int kPayEntrance = 9;
constexpr int kStatisticFirstTier = 1640;

}  // namespace

void Activity_QX_PayBack::onEnter() {
    PanStatistics_QX_Helper::share()->setSub1ID(kPayEntrance);
    if (!enterWithLayout(kLayout)) return;
    // Rows have no number of their own: their order in the list is the tier, starting at 0. Each
    // closure stores its tier before the counter moves on.
    for (int tier = 0; Widget * row : widget<ListView>("ScrollView_2")->items()) {
        ui::onTap(row, "BtnGetPrize", [this, tier = tier++] { claim(tier); });
    }
    onTap("Btn_Buy", [this] { openDialogIn<Store_QX_Dialog>(this); });
    observe("PayAddScore", &Activity_QX_PayBack::UpdateActivity_QX_PayBack);
    UpdateActivity_QX_PayBack();
    startCountdown();
}

void Activity_QX_PayBack::UpdateActivity_QX_PayBack() {
    auto* rebate = Activity_QX_PayBackHelper::share();
    // Brings the statuses up to the money paid, so that GetStatus below already sees newly reached
    // tiers as claimable.
    rebate->Init();
    const int paid = rebate->GetMoney();
    setText("Label_Paid", paid);
    for (int tier = 0; Widget * row : widget<ListView>("ScrollView_2")->items()) {
        const PayBackPrizeInfo goal = rebate->GetActivity_QX_PayBackPrize(tier);
        page::showPrize(row, "Prize", "AtlasLabel_7", {goal.type, goal.count});
        page::showProgress(row, paid, goal.money);
        // numbered serves here to join text and amount. With 20 paid towards 50, the row reads
        // "累计充值50元" and "还差30元".
        ui::setText(row, "Goal", page::numbered("累计充值", goal.money) + "元");
        ui::setText(row, "AtlasLabel_Money",
                    paid < goal.money ? page::numbered("还差", goal.money - paid) + "元" : "已达成");
        // The counter moves on here, so anything in the row that needs the tier has to come before
        // this call.
        page::showClaim(row, "BtnGetPrize", "ImgStatus", rebate->GetStatus(tier++),
                        {.claimed = "ActivityPayBack4.png"});
    }
}

void Activity_QX_PayBack::claim(int tier) {
    // The tier is marked as taken before the request goes out, so a second tap gets no prize and
    // sends nothing. The redraw comes before the check, so the row is refreshed even when the
    // claim was refused.
    const std::optional<SeaPrizeInfo> prize = Activity_QX_PayBackHelper::share()->takePrize(tier);
    UpdateActivity_QX_PayBack();
    if (!prize) return;
    // The record takes the count first and the type second, the reverse of SeaPrizeInfo.
    QX_sendLobbyData(LobbyRequest::ActivityPrize, ActivityPrizeRecord{prize->count, prize->type});
    // Each tier has its own statistic: tier 2 is counted under 1642.
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticFirstTier + tier, prize->count);
}

bool Activity_QX_PayBack::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* prize = data.as<ActivityPrizeRecord>();
    if (sub != LobbyReply::ActivityPrize || !prize) return false;
    showPrizes({{prize->type, prize->count}});
    return true;
}
