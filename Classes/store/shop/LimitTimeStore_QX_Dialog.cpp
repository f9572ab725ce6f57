#include "store/shop/LimitTimeStore_QX_Dialog.h"

#include <algorithm>
#include <cstdlib>

#include "engine/storage/SaveTogether.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/dialog/NoTouch_QX_Layer.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/ClaimLanding.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "model/common/Calendar.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "store/common/OfferWidgets.h"
#include "store/offers/FirstPay_QX_Dialog.h"
#include "store/shop/StoreCountdown.h"

using namespace engine;

namespace {

struct FreeBag {
    const char* cell;
    int drillPercent;
    int newPlayerDay;  // On which taking it is a task of the new player's week.
    int statistic;
};

// By Store_QX_Helper::kDayBag and kNightBag.
constexpr std::array<FreeBag, 2> kFreeBags{{{"Cell_Day", 0, 1, 1111}, {"Cell_Night", 10, 5, 1112}}};
constexpr int kLeastFreeCoins = 1000;
constexpr int kFreeCoinsSpread = 2000;

constexpr std::array kCoinBagNames{"浪花礼包", "珊瑚礼包", "珍珠礼包", "沉船宝藏", "深海宝藏", "龙宫宝藏"};
constexpr int kNewPlayerDays = 7;

SeaPrizeInfo grantFreeBag(const FreeBag& bag) {
    if (lrand48() % 100 >= 100 - bag.drillPercent) {
        SkillPropHelper::share()->AddProp(Prop_Drill1, 1);
        return {kPrizeDrill1, 1};
    }
    const int coins = kLeastFreeCoins + static_cast<int>(lrand48() % kFreeCoinsSpread);
    FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(coins);
    return {kPrizeCoins0, coins};
}

}  // namespace

void LimitTimeStore_QX_Dialog::onEnter() {
    Studio_QX_Layer::onEnter();
    if (!QX_setJsonFile(kLayout)) return;
    bindCustomerService(root());
    observe("OnBuyNewPlayBag", &LimitTimeStore_QX_Dialog::QX_UpdateScollView);
    // An order may also arrive through the reconciliation.
    observe("ReissueFinish", &LimitTimeStore_QX_Dialog::QX_UpdateScollView);
    QX_UpdateScollView();
    updateLimitTime();
    schedule(&LimitTimeStore_QX_Dialog::updateLimitTime, 1);
}

void LimitTimeStore_QX_Dialog::QX_UpdateScollView() {
    std::vector<Cell> cells;
    if (!VipLevel_QX_Helper::share()->getFirstOne()) cells.push_back(newPlayerCell());
    cells.push_back(freeBagCell(Store_QX_Helper::kDayBag));
    cells.push_back(freeBagCell(Store_QX_Helper::kNightBag));
    for (int i = 0; i < Store_QX_Helper::share()->getUpdateBagCount(); ++i) cells.push_back(coinBagCell(i));
    std::ranges::stable_partition(cells, &Cell::onSale);

    auto* list = widget<ListView>("ListView_10");
    list->removeAllItems();
    for (const Cell& cell : cells) {
        showSoldOut(cell.card, !cell.onSale);
        list->addItem(cell.card);
    }
    list->scrollTo(0);
    updateNewPlayBagTime();
}

LimitTimeStore_QX_Dialog::Cell LimitTimeStore_QX_Dialog::newPlayerCell() {
    Widget* card = root()->instantiate("Cell_NewPlayer");
    ui::onTap(card, "Btn_Buy", [this] { openDialogIn<FirstPay_QX_Dialog>(this); });
    return {card, true};
}

LimitTimeStore_QX_Dialog::Cell LimitTimeStore_QX_Dialog::freeBagCell(int which) {
    const Store_QX_Helper* store = Store_QX_Helper::share();
    int start = 0, end = 0;
    which == Store_QX_Helper::kDayBag ? store->getDayBagTime(start, end) : store->getNightBagTime(start, end);

    Widget* card = root()->instantiate(kFreeBags[which].cell);
    ui::setText(card, "Label_time", formatText("%d:00-%d:00", start, end));
    ui::onTap(card, "Btn_Buy", [this, which] { getDayOrNightBag(which); });
    return {card, Date_QX_Helper::GetWebTime() != 0 && store->getCanBuyDayAndNightBag(which)};
}

LimitTimeStore_QX_Dialog::Cell LimitTimeStore_QX_Dialog::coinBagCell(int index) {
    const CoinPack& pack = kLimitedPacks[index];
    Widget* card = root()->instantiate("Cell_Coins");
    card->setName(formatText("Cell_Coins_%d", index));
    ui::setImage(card, "Img_Icon", formatText("Icon_LimitTime_Bag_%d.png", index));
    ui::setText(card, "Image_name", kCoinBagNames[index]);
    ui::setText(card, "AtlasLabel_Score_0", pack.baseCoins);
    ui::setText(card, "AtlasLabel_Score_1", pack.coins);
    ui::setText(card, "Btn_Buy", priceText(pack.price));
    ui::onTap(card, "Btn_Buy", [this, index] {
        if (Store_QX_Helper::share()->getCanBuyUpdateBag(index)) return buy(kLimitedPacks[index], PayType::LimitedBag);
        Pop_QX_Dialog::QX_createSimpleMsg(kWaitForRenewalText);
    });
    return {card, Store_QX_Helper::share()->getCanBuyUpdateBag(index)};
}

void LimitTimeStore_QX_Dialog::updateLimitTime() {
    if (Store_QX_Helper::share()->InitializeLimitStore()) stockChanged();
    setText("Label_UpdateTime", storeCountdownText(StorePage::Limited));
    updateNewPlayBagTime();
}

// The bag stays on sale when its time is over; only the clock goes.
void LimitTimeStore_QX_Dialog::updateNewPlayBagTime() {
    Node* card = root()->findByName("Cell_NewPlayer");
    if (!card) return;
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0) return ui::setText(card, "Label_time", kNoServerTimeText);

    const int64_t left = hourOfDay(NewPlayerActive_QX_Helper::share()->GetNewPlayerTime(), 0, kNewPlayerDays) - 1 - now;
    constexpr int64_t kDay = Date_QX_Helper::kSecondsPerDay;
    ui::show(card, "Image_14", left >= 0);
    ui::setText(card, "Label_time",
                left < 0 ? "" : formatText("%d天%s", left / kDay, Date_QX_Helper::FormatToHour(left % kDay)));
}

void LimitTimeStore_QX_Dialog::getDayOrNightBag(int which) {
    Store_QX_Helper* store = Store_QX_Helper::share();
    const bool online = Date_QX_Helper::GetWebTime() != 0;
    if (!online || !store->getCanBuyDayAndNightBag(which)) {
        Pop_QX_Dialog::QX_createSimpleMsg(online ? kWaitForRenewalText : "请等联网后再领取礼包!");
        return;
    }

    const FreeBag& bag = kFreeBags[which];
    // The bag's mark and what it gives, with the newcomer's task of taking it, in one synced commit that keeps both
    // generations alike: damage of one of their files can neither make the bag due again nor take its prize back.
    engine::SaveTogether claim(true);
    store->BuyBagById(BagKind::DayAndNight, which);
    const SeaPrizeInfo prize = grantFreeBag(bag);
    stockChanged();

    NewPlayerActive_QX_Helper* week = NewPlayerActive_QX_Helper::share();
    if (week->QX_GetNewPlayerTaskTheDay() == bag.newPlayerDay) week->QX_CheckNewPayerTask(NewPlayerTask::TakeDayBag);
    PanStatistics_QX_Helper::share()->QX_useFunction(bag.statistic);
    // The prize shows a frame later, once it and the bag's mark are on the disk. The taken bag has gone to the end of
    // the list, and a bag for money stands under the finger, so the page takes no touch until the prize's pop-up,
    // which takes them all, is there, or the claim could not be saved.
    auto* blocker = addAt(NoTouch_QX_Layer::create(), toLocal({}));
    landThenShow(
        claim, [prize] { GetSeaPrize_QX_Layer::open({prize}); },
        [blocker = WeakRef<Node>(blocker)](bool) {
            if (blocker) blocker->removeFromParent();
        });
}

void LimitTimeStore_QX_Dialog::stockChanged() {
    QX_UpdateScollView();
    postNotification("UpdateStoreInfo");
    postNotification("UpdateNewStoreHint");
}
