/*
 * Lets the player take the day's free points, buy more and trade points for prizes. The prize list
 * and the offers share the page, and showOffers() swaps them. Free points and exchanges go to the
 * server as requests, and the page redraws when the replies come; bought points arrive as a
 * notification instead. The score and the free-point state are read from the shared helper on each
 * redraw.
 */
#include "activity/festival/Activity_QX_Festival.h"

#include "activity/festival/Activity_QX_FestivalHelper.h"
#include "activity/page/PageWidgets.h"
#include "engine/Engine.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "server/prizes/GoodsKind.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

constexpr int kPayEntrance = 10;

struct Offer {
    int kind;
    int price;
};

constexpr std::array<Offer, 3> kOffers{
    {{GoodsKind::SmallFestivalScore, 1}, {GoodsKind::MediumFestivalScore, 12}, {GoodsKind::LargeFestivalScore, 25}}};

}  // namespace

void Activity_QX_Festival::onEnter() {
    PanStatistics_QX_Helper::share()->setSub1ID(kPayEntrance);
    Activity_QX_FestivalHelper::share()->QX_CheckActiveInit();
    if (!enterWithLayout(kLayout)) return;
    onTap("Button_Get", [this] { QX_sendLobbyData(LobbyRequest::FestivalFreeScore); });
    // The panel's visibility is the state of the switch, so no separate flag has to follow it.
    onTap("Button_Buy", [this] { showOffers(!widget("Image_63")->isVisible()); });
    onTapEach("Button_Pay", 0, kOffers.size() - 1, [this](int offer) { buyOffer(offer); });
    onTapEach("Btn_Status_", 0, g_FestivalPrizeInfo.size() - 1,
              [this](int row) { QX_sendLobbyData(LobbyRequest::FestivalExchange, IndexRecord{row}); });
    observe("PaySuccess_FestivalScore", [this](const Notification& score) { showGainedScore(score.number()); });
    // The toggle above reads this visibility, so it is set to a known state on entry, whatever the
    // layout starts with.
    showOffers(false);
    UpdateActivity_QX_Festival();
    followDays();
}

void Activity_QX_Festival::UpdateActivity_QX_Festival() {
    const auto* festival = Activity_QX_FestivalHelper::share();
    setText("AtlasLabel_FestivalScore", festival->GetFestivalScore());
    // Exactly one of the two buttons shows: buying is offered once the day's free points are
    // taken.
    show("Button_Get", festival->IsGetFreeFestivalScore());
    show("Button_Buy", !festival->IsGetFreeFestivalScore());
    for (int row = 0; Widget * cell : widget<ListView>("ListView_2")->items()) {
        const FestivalPrizeInfo prize = festival->GetFestivalPrizeInfo(row);
        page::showPrize(cell, "Image_Icon", "AtlasLabel_107", {prize.type, prize.count});
        ui::setText(cell, "AtlasLabel_109", prize.price);
        // Row 0 costs 100, so 99 points leave its button unusable and 100 enable it.
        page::setUsable(widget(page::numbered("Btn_Status_", row++)), festival->GetFestivalScore() >= prize.price);
    }
}

// The offers take the place of the prizes.
void Activity_QX_Festival::showOffers(bool shown) {
    show("Image_63", shown);
    show("ListView_2", !shown);
    setText("Button_Buy", shown ? "返回兑换" : "获取更多");
}

void Activity_QX_Festival::buyOffer(int offer) {
    showOffers(false);
    QX_pay_unify(kOffers[offer].kind, kOffers[offer].price, 0, PayMethod::Default, PayType::Festival);
    PanStatistics_QX_Helper::share()->setSub2ID(kPayEntrance);
}

// Festival coins are no kind of prize, so the page puts them into an empty pop-up itself.
void Activity_QX_Festival::showGainedScore(int64_t score) {
    Widget* gained = root()->instantiate("Gained");
    ui::setText(gained, "Count", "节日币x" + std::to_string(score));
    // The empty list still opens the pop-up, and the label is added under that pop-up's root.
    showPrizes({})->root()->addChild(gained);
    UpdateActivity_QX_Festival();
}

bool Activity_QX_Festival::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    if (sub == LobbyReply::FestivalFreeScore) {
        // The amount is the fixed constant, not a value from the reply.
        showGainedScore(Activity_QX_FestivalHelper::kFreeScore);
        return true;
    }
    if (const auto* row = data.as<FestivalExchangeReply>(); row && sub == LobbyReply::FestivalExchange) {
        const FestivalPrizeInfo prize = Activity_QX_FestivalHelper::share()->GetFestivalPrizeInfo(row->index);
        showPrizes({{prize.type, prize.count}});
        UpdateActivity_QX_Festival();
    }
    return false;
}
