/*
 * Shows the spending tiers with their prizes, progress and claim buttons, read from the shared
 * helper. A tap on a tier only sends its index to the server, and the page stays as it is until
 * the reply arrives. The reply handler then shows the prize and redraws the rows, so the helper is
 * the one place that holds the state.
 */
#include "activity/expendback/Activity_QX_ExpendBack.h"

#include "activity/expendback/Activity_QX_ExpendBackHelper.h"
#include "activity/page/PageWidgets.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

constexpr int kStatisticFirstTier = 1650;
constexpr page::ClaimFaces kFaces{"Btn_HolidayActiveLayer_GunTask0.png", "Btn_HolidayActiveLayer_GunTask2.png"};

}  // namespace

void Activity_QX_ExpendBack::onEnter() {
    Activity_QX_ExpendBackHelper::share()->QX_CheckActiveInit();
    if (!enterWithLayout(kLayout)) return;
    onTapEach("Btn_ExpendBack_", 0, g_ExpendBackInfo.size() - 1,
              [this](int tier) { QX_sendLobbyData(LobbyRequest::ExpendBack, IndexRecord{tier}); });
    UpdateActivity_QX_ExpendBack();
    startCountdown();
}

void Activity_QX_ExpendBack::UpdateActivity_QX_ExpendBack() {
    const auto* rebate = Activity_QX_ExpendBackHelper::share();
    const int64_t spent = rebate->GetExpendScore();
    for (int tier = 0; Widget * row : widget<ListView>("ListView_74")->items()) {
        const ExpendBackInfo goal = rebate->GetExpendBackInfo(tier);
        page::showPrize(row, "Prize", "AtlasLabel_46", {goal.type, goal.count});
        page::showProgress(row, spent, goal.threshold);
        ui::setText(row, "Goal", "消耗超过" + page::inTenThousands(goal.threshold) + "金币");
        // A tier opens only above its threshold, so with exactly 300000 spent the first row still
        // reads as 0 short.
        ui::setText(row, "Label_count",
                    spent <= goal.threshold ? "还差" + std::to_string(goal.threshold - spent) : "已达成");
        // The increment waits for the row's last use of the index, so prize, goal and button
        // belong to the same tier.
        page::showClaim(row->get<Button>(page::numbered("Btn_ExpendBack_", tier++)), goal.iStatus, kFaces);
    }
}

bool Activity_QX_ExpendBack::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* tier = data.as<IndexedPrizeReply>();
    if (sub != LobbyReply::ExpendBack || !tier) return false;
    if (isCoinPrize(tier->type)) {
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticFirstTier + tier->index, tier->count);
    }
    showPrizes({{tier->type, tier->count}});
    UpdateActivity_QX_ExpendBack();
    return true;
}
