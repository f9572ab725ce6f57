/*
 * Shows a card for each day and the big prize, all drawn from the shared helper's state. A claim
 * first moves the status in the helper, then asks the server for the prize; the reply shows what
 * was won and redraws the cards. Payments go out through the store or the make-up purchase, and
 * the page catches up with them when PayAddScore is posted.
 */
#include "activity/everydaypay/Activity_QX_EveryDayPay.h"

#include "activity/everydaypay/Activity_QX_EveryDayPayPopDialog.h"
#include "activity/everydaypay/Activity_QX_EveryDayPay_QX_Helper.h"
#include "activity/page/PageWidgets.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "server/prizes/GoodsKind.h"
#include "server/protocol/LobbyRecords.h"
#include "store/shop/Store_QX_Dialog.h"

namespace {

using Days = Activity_QX_EveryDayPay_QX_Helper;

constexpr int kPayEntrance = 8;
constexpr int kMakeUpPrice = 12;
constexpr int kMakeUpCoins = 121200;
constexpr int kStatisticFirstDay = 1632;
constexpr int kStatisticBigPrize = 1637;

}  // namespace

void Activity_QX_EveryDayPay::onEnter() {
    PanStatistics_QX_Helper::share()->setSub1ID(kPayEntrance);
    if (!enterWithLayout(kLayout)) return;
    for (int day = 0; day < Days::kDays; ++day) {
        ui::onTap(dayCard(day), "Button_1", [this, day] { claimDay(day); });
        ui::onTap(dayCard(day), "Button_Pay", [this, day] { makeUp(day); });
        ui::onTap(dayCard(day), "Btn_Buy", [this] { openDialogIn<Store_QX_Dialog>(this); });
    }
    onTap("Btn_BigPrize", [this] { claimBigPrize(); });
    onTap("Btn_PrizeInfo", [this] { showBigPrize(); });
    observe("PayAddScore", [this] {
        QX_UpdateInfo();
        updateHints();
    });
    Activity_QX_EveryDayPayPopDialog::showLines(root());
    QX_UpdateInfo();
    followDays();
}

engine::Widget* Activity_QX_EveryDayPay::dayCard(int day) const {
    // The layout counts its cards from 1, so day 0 is "Image_1".
    return widget(page::numbered("Image_", day + 1));
}

void Activity_QX_EveryDayPay::QX_UpdateInfo() {
    Days* days = Days::share();
    // Brings the statuses up to the current day before they are read; without it, a day that ended
    // unpaid could still offer the store instead of the make-up purchase.
    days->Init();
    for (int day = 0; day < Days::kDays; ++day) {
        engine::Widget* card = dayCard(day);
        const int status = days->GetStatus(day);
        page::showPrize(card, "Image_11", "AtlasLabel_14", days->GetEveryDayPrizeInfo(day));
        card->get<engine::Image>("Face")->setPicture(day == days->GetActivityTheDay() ? "kit_card_gold.png"
                                                                                      : "kit_card.png");
        // Each button needs a different status, so a card shows one at most; future and taken days
        // show the picture instead.
        ui::show(card, "Button_1", status == kPayDayPaid);
        ui::show(card, "Button_Pay", status == kPayDayMissed);
        ui::show(card, "Btn_Buy", status == kPayDayToday);
        ui::show(card, "Img_Status", status == kPayDayFuture || status == kPayDayTaken);
        ui::setImage(card, "Img_Status",
                     status == kPayDayTaken ? "ActivityEveryDayPay8.png" : "ActivityEveryDayPay6.png");
    }
    page::showClaim(root(), "Btn_BigPrize", "ImgHaveGet", days->GetBigPrizeStatus());
    widget("Btn_PrizeInfo")->setTouchable(days->GetBigPrizeStatus() != kTierClaimed);
}

void Activity_QX_EveryDayPay::claimDay(int day) {
    const std::optional<SeaPrizeInfo> prize = Days::share()->takeDayPrize(day);
    // No prize means the row was not in the paid state, for instance on a second tap: nothing is
    // sent, and the redraw corrects the card.
    if (!prize) return QX_UpdateInfo();
    QX_sendLobbyData(LobbyRequest::ActivityPrize, ActivityPrizeRecord{prize->count, prize->type});
    // Each day reports under its own number: day 0 as 1632, day 4 as 1636, just below the big
    // prize's 1637.
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticFirstDay + day, prize->count);
}

void Activity_QX_EveryDayPay::claimBigPrize() {
    const std::optional<SeaPrizeInfo> prize = Days::share()->takeBigPrize();
    if (!prize) return QX_UpdateInfo();
    // The whole set travels as one record of kBigPrizeType with count 1. QX_onLobbyDataEvent
    // recognises that type in the reply and shows every row of kBigPrize.
    QX_sendLobbyData(LobbyRequest::ActivityPrize, ActivityPrizeRecord{prize->count, prize->type});
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticBigPrize, Days::kBigPrize.front().count);
}

void Activity_QX_EveryDayPay::makeUp(int day) {
    // Stored before the purchase starts, because none of the payment's arguments says which day is
    // being made up.
    Days::share()->SetSaveIndex(day);
    QX_pay_unify(GoodsKind::PayDayMakeUp, kMakeUpPrice, kMakeUpCoins, PayMethod::Default, PayType::PayDayMakeUp);
    PanStatistics_QX_Helper::share()->setSub2ID(kPayEntrance);
}

void Activity_QX_EveryDayPay::showBigPrize() {
    // Read once, for the dialog's button; claimBigPrize checks the status again when the button is
    // tapped.
    const bool canTake = Days::share()->GetBigPrizeStatus() == kTierClaimable;
    openDialogIn<Activity_QX_EveryDayPayPopDialog>(this, canTake, [this] { claimBigPrize(); });
}

bool Activity_QX_EveryDayPay::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* prize = data.as<ActivityPrizeRecord>();
    if (sub != LobbyReply::ActivityPrize || !prize) return false;
    if (prize->type == Days::kBigPrizeType) {
        showPrizes({Days::kBigPrize.begin(), Days::kBigPrize.end()});
    } else {
        showPrizes({{prize->type, prize->count}});
    }
    QX_UpdateInfo();
    return true;
}
