/*
 * Shows how far the medal, match and sign-in lines have come, lets the player confirm finished
 * tasks and claims the level prizes. The helper holds the state; every confirmation,
 * UpdateWelFareInfo notification and reply redraws the whole page from it. A claim takes two
 * steps: claim marks the prize as taken and sends its level, and QX_onLobbyDataEvent shows the
 * prize once the server answers.
 */
#include "activity/welfare/Activity_QX_WelFare.h"

#include "activity/page/PageWidgets.h"
#include "activity/welfare/Activity_QX_WelFare_Info.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/Format.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

using Welfare = Activity_QX_WelFareHelper;

// The level is added to this, so level 1 is counted under 1901 and level 7 under 1907.
constexpr int kStatisticLevelBase = 1900;

// What the statistics count one item as, in coins, from the silver torpedo on.
constexpr std::array<int64_t, 5> kItemWorth{3'000'000, 7'500'000, 2'000, 20'000, 200'000};

// Stops at the top level, so a finished line keeps showing its seventh task.
int nextLevel(WelFareLine line) {
    return std::min(Welfare::share()->lineLevel(line) + 1, Welfare::kTopLevel);
}

}  // namespace

void Activity_QX_WelFare::onEnter() {
    Welfare::share()->QX_CheckActiveInit();
    // A medal level gained before this period counts too.
    Welfare::share()->reachMedalLevel(MedalLevel_QX_Helper::share()->QX_getMedalLevel());
    if (!enterWithLayout(kLayout)) return;
    onTap("Btn_Prize", [this] { claim(); });
    onTap("Btn_Info", [this] { openDialogIn<Activity_QX_WelFare_Info>(this); });
    onTapEach("Button_Up_", kWelFareMedal, kWelFareDaily, [this](int line) {
        Welfare::share()->confirmTask(static_cast<WelFareLine>(line));
        UpdateActivity_QX_WelFare();
        updateHints();
    });
    observe("UpdateWelFareInfo", &Activity_QX_WelFare::UpdateActivity_QX_WelFare);
    UpdateActivity_QX_WelFare();
}

void Activity_QX_WelFare::UpdateActivity_QX_WelFare() {
    const Welfare* welfare = Welfare::share();
    const PrizeWelFareInfo prize = welfare->GetPrizeWelFareInfo(welfare->shownPrizeLevel());
    setText("AtlasLabel_WelFareLevel", welfare->GetWelFareLevel());
    setText("Label_PrizeLevel", formatText("%d级奖励", welfare->shownPrizeLevel()));
    page::showPrize(root(), "Image_Prize", "AtlasLabel_Prize", {prize.type, prize.count});
    page::showClaim(widget<Button>("Btn_Prize"), prize.cbStatus);

    showLine(kWelFareMedal, MedalLevel_QX_Helper::share()->QX_getMedalLevel(), nextLevel(kWelFareMedal));
    // Medal and sign-in targets equal the row number, but matches need the table: row 3 asks for 6
    // of them.
    showLine(kWelFareMatch, welfare->GetMatchCount(), welfare->GetMatchTotalCount(nextLevel(kWelFareMatch)));
    showLine(kWelFareDaily, welfare->GetDailyCount(), nextLevel(kWelFareDaily));
}

void Activity_QX_WelFare::showLine(WelFareLine line, int reached, int target) {
    Widget* cell = widget(page::numbered("Cell_", line));
    const int status = Welfare::share()->taskStatus(line, nextLevel(line));
    ui::setText(cell, "AtlasLabel_13", page::numbered("Lv.", Welfare::share()->lineLevel(line)));
    ui::setText(cell, "Progress", formatText("%d/%d", reached, target));
    page::showProgress(cell, reached, target);
    auto* button = cell->get<Button>(page::numbered("Button_Up_", line));
    // The row shown lies just above the line's highest confirmed one, so it can be claimed only
    // when the line has reached the top level.
    button->setPicture(status == kTierClaimed ? "Btn_ActivityWelFare_1.png" : "Btn_ActivityWelFare_0.png");
    button->setAvailable(status == kTierClaimable);
}

void Activity_QX_WelFare::claim() {
    const int level = Welfare::share()->takePrize();
    // Nothing was claimable, so no request is sent and the page is only brought up to date.
    if (level == 0) return UpdateActivity_QX_WelFare();
    QX_sendLobbyData(LobbyRequest::Welfare, IndexRecord{level});
    const PrizeWelFareInfo prize = Welfare::share()->GetPrizeWelFareInfo(level);
    // Coins count one for one, so 2000 coins are reported as 2000. Other items are looked up by
    // their distance from kPrizeBoxBomb2, which ties kItemWorth to the order of the prize types; a
    // type outside the table counts 0.
    const int64_t worth = isCoinPrize(prize.type) ? 1 : rowOrZero(kItemWorth, prize.type - kPrizeBoxBomb2);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticLevelBase + level, worth * prize.count);
}

bool Activity_QX_WelFare::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* level = data.as<IndexRecord>();
    if (sub != LobbyReply::Welfare || !level) return false;
    // The level comes from the reply, because shownPrizeLevel may have moved on to the next prize
    // when this one was marked as taken.
    const PrizeWelFareInfo prize = Welfare::share()->GetPrizeWelFareInfo(level->index);
    showPrizes({{prize.type, prize.count}});
    UpdateActivity_QX_WelFare();
    return true;
}
