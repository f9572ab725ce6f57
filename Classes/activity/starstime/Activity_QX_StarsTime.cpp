/*
 * Shows today's stars with the coins still missing for the next one, and offers the exchanges of
 * collected stars. Collecting goes straight to the helper, while an exchange is sent to the server
 * and its prizes appear only when the reply reaches QX_onLobbyDataEvent. Taps, replies, the
 * UpdateStarsTimeInfo notification and a new day all end in QX_UpdateInfo, which redraws from the
 * helper's state.
 */
#include "activity/starstime/Activity_QX_StarsTime.h"

#include "activity/page/PageWidgets.h"
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

using Stars = Activity_QX_StarsTimeHelper;

constexpr int kExchanges = kStarExchanges.size();
constexpr int kStatisticFirstExchange = 1921;

// Used for both the cards and the reply, so the player is shown the same prizes before and after.
// The choice is not checked here; callers pass a valid row of kStarExchanges.
std::vector<SeaPrizeInfo> prizesOf(int choice) {
    const StarExchange& exchange = kStarExchanges[choice];
    return {{choice == 0 ? kPrizeCoins2 : kPrizeCoins3, exchange.coins}, {kPrizeTreasureTicket, exchange.tickets}};
}

}  // namespace

void Activity_QX_StarsTime::onEnter() {
    Stars::share()->QX_CheckActiveInit();
    if (!enterWithLayout(kLayout)) return;
    onTapEach("Btn_StarsTime_", 0, Stars::kStarsPerDay - 1, [this](int star) { collect(star); });
    onTapEach("Btn_Need_", 0, kExchanges - 1, [this](int choice) {
        // Only the row goes out. No stars are taken on this side, and the page stays as it is
        // until the reply comes.
        QX_sendLobbyData(LobbyRequest::StarExchange, IndexRecord{choice});
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticFirstExchange + choice,
                                                         kStarExchanges[choice].coins);
    });
    for (int choice = 0; choice < kExchanges; ++choice) {
        Widget* card = widget(page::numbered("Exchange_", choice));
        for (int line = 0; const SeaPrizeInfo prize : prizesOf(choice)) {
            page::showPrize(card->get(page::numbered("Line_", line++)), "Icon", "Count", prize);
        }
        ui::setText(card, "Price", page::numbered("x", kStarExchanges[choice].stars));
    }
    observe("UpdateStarsTimeInfo", &Activity_QX_StarsTime::QX_UpdateInfo);
    QX_UpdateInfo();
    followDays();
}

void Activity_QX_StarsTime::QX_UpdateInfo() {
    const Stars* stars = Stars::share();
    const int today = stars->GetActivityTheDay();
    bool starsLeft = false;
    for (int star = 0; star < Stars::kStarsPerDay; ++star) {
        // The helper answers with the very first star's status for a day it does not have, so the
        // day is checked here before asking.
        const int status = today < Stars::kDays ? stars->GetStarsTimeStatus(today, star) : kTierPending;
        starsLeft |= status == kTierPending;
        showStar(star, status);
    }
    // With 150000 counted, 50000 are missing. One costly shot can leave more than a whole star's
    // coins counted, since it lights only one star, and then the difference would be negative
    // without the floor of 0.
    const int missing = std::max(Stars::kCoinsPerStar - stars->GetExpendScore(), 0);
    setText("Label_ExpendScore",
            starsLeft ? "再消耗" + page::inTenThousands(missing) + "金币点亮下一颗" : "今天的星星已全部点亮");
    // With no star left to light, the bar is drawn full.
    page::showProgress(root(), starsLeft ? stars->GetExpendScore() : Stars::kCoinsPerStar, Stars::kCoinsPerStar);
    setText("Label_Now", stars->GetCurrenStars());
    setText("Label_Exchange", stars->GetChangeStars());
    for (int choice = 0; choice < kExchanges; ++choice) {
        page::setUsable(widget(page::numbered("Btn_Need_", choice)),
                        stars->GetCurrenStars() >= kStarExchanges[choice].stars);
    }
}

void Activity_QX_StarsTime::showStar(int star, int status) {
    auto* button = widget<Button>(page::numbered("Btn_StarsTime_", star));
    const bool lit = status == kTierClaimable;
    page::showClaim(button, status, {"Btn_ActivityStarsTime_0.png", "Btn_ActivityStarsTime_2.png"});
    ui::show(button, "Image_Star", lit);
    page::setPulsing(button->get("Image_Star"), lit, {1.4f, 1.4f});
    show(page::numbered("Img_StarsTime_Get_", star), lit);
}

void Activity_QX_StarsTime::collect(int star) {
    // The result is not needed: the redraw shows the star as it now stands, collected or not.
    Stars::share()->collectStar(star);
    QX_UpdateInfo();
    updateHints();
}

bool Activity_QX_StarsTime::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* choice = data.as<IndexRecord>();
    if (sub != LobbyReply::StarExchange || !choice) return false;
    // An unknown row shows no prizes, but the reply still counts as handled and the page is
    // refreshed.
    if (hasRow(kStarExchanges, choice->index)) showPrizes(prizesOf(choice->index));
    QX_UpdateInfo();
    return true;
}
