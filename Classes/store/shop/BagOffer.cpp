/*
 * Builds a BagOffer from the store model each time it is asked, so the result is a snapshot of
 * that moment. BagOffer::of picks a builder by kind; the builder lets offerOf fill goods, price
 * and pay point from the StoreBag, then adds the name and the sale state. Last come the picture
 * and, on one channel, the lifting of the level refusal. onSale and refusal are independent: a bag
 * can be on sale and still locked.
 */
#include "store/shop/BagOffer.h"

#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/prize/PrizeDisplay.h"
#include "server/prizes/GoodsKind.h"
#include "store/pay/PayType.h"

namespace {

// Runs of the goods ids of StoreInfo.ini, and the prize of each run's first.
struct GoodsRun {
    GoodsKind::Range ids;
    PrizeType first;
};
constexpr std::array<GoodsRun, 9> kGoodsRuns{{
    {{0, 3}, kPrizeSkill0},
    {{3, 1}, kPrizeSkillBag},
    {{4, 4}, kPrizeBoxBomb0},
    {{14, 1}, kPrizeTreasureTicket},
    {{19, 4}, kPrizeDrill0},
    {{27, 1}, kPrizeLotteryTicket},
    {{57, 3}, kPrizeSubmarine0},
    {{60, 1}, kPrizeSkill3},
    {{99, 1}, kPrizeCoins0},
}};
constexpr GoodsKind::Range kVipPointGoods{9, 5};

// The ranks of Store_QX_Helper::kFruitionBagLevels.
constexpr std::array kMedalRanks{"下士", "少尉", "少校", "少将", "大将", "元帅"};
constexpr std::array kPropBagNames{"鱼雷补给", "黄铜军火", "黄金军火", "潜艇小队", "潜艇舰队"};

// Where the store's platform switch can lift the level conditions.
constexpr int kReviewChannel = 704;

// Each run maps ids to prizes by offset: id 58 lies at place 1 of {57, 3} and becomes
// kPrizeSubmarine0 + 1. Ids 9 to 13 have no run and are handled first. An id found nowhere, such
// as 8, yields empty goods with a count of 0.
BagOffer::Goods goodsOf(int id, int count) {
    if (kVipPointGoods.indexOf(id)) return {"icon_vip.png", formatText("VIP经验x%d", count), count};
    for (const GoodsRun& run : kGoodsRuns) {
        if (const auto place = run.ids.indexOf(id)) {
            const SeaPrizeInfo prize{run.first + *place, count};
            return {std::string(prizePicture(prize.type)), prizeCaption(prize), count};
        }
    }
    return {};
}

BagOffer offerOf(const StoreBag& bag, int payKind, int payType) {
    BagOffer offer;
    for (size_t i = 0; i < offer.goods.size(); ++i) offer.goods[i] = goodsOf(bag.prizeTypes[i], bag.prizeCounts[i]);
    offer.payKind = payKind;
    offer.price = bag.price;
    // The first slot's count serves as the coins whatever its id, so VIP and medal bags need their
    // coins in that slot.
    offer.coins = bag.prizeCounts[0];
    offer.payType = payType;
    return offer;
}

BagOffer vipBag(const Store_QX_Helper& store, int index) {
    const int level = Store_QX_Helper::kVipBagLevels[index];
    // The pay kind is the tab's first plus the index, so a bag's place in the model also fixes its
    // pay point.
    BagOffer offer = offerOf(store.getVIPBagInfo().bags[index], GoodsKind::VipBags.first + index, PayType::VipBag);
    offer.condition = formatText("VIP%d", level);
    offer.name = offer.condition + "礼包";
    offer.onSale = store.getCanBuyVIPBagByTime(index);
    if (!store.getCanBuyVIPBagByLevel(index)) offer.refusal = FileString::format(StringId::kBagNeedsVip, level);
    return offer;
}

BagOffer medalBag(const Store_QX_Helper& store, int index) {
    BagOffer offer =
        offerOf(store.getFruitionBagInfo().bags[index], GoodsKind::MedalBags.first + index, PayType::MedalBag);
    offer.condition = kMedalRanks[index];
    offer.name = offer.condition + "礼包";
    offer.onSale = store.getCanBuyFruitionBagByTime(index);
    if (!store.getCanBuyFruitionBagByLevel(index)) {
        offer.refusal = FileString::format(StringId::kBagNeedsMedal, offer.condition);
    }
    return offer;
}

BagOffer propBag(const Store_QX_Helper& store, int index) {
    BagOffer offer = offerOf(store.getPropBagInfo().bags[index], GoodsKind::PropBags.first + index, PayType::PropBag);
    offer.coins = 0;  // The server finds them among the goods.
    offer.name = kPropBagNames[index];
    if (const int level = store.getPropLevel(index); level > 0) offer.name += formatText(" %d级", level);
    offer.onSale = store.getCanBuyPropBag(index);
    return offer;
}

}  // namespace

int BagOffer::count(BagKind kind) {
    // The medal tab takes the VIP count too, and medalBag indexes the six kMedalRanks by it, so it
    // must not exceed 6.
    return kind == BagKind::Prop ? GoodsKind::PropBags.count : GoodsKind::VipBags.count;
}

BagOffer BagOffer::of(BagKind kind, int index) {
    const Store_QX_Helper& store = *Store_QX_Helper::share();
    BagOffer offer = (kind == BagKind::Vip ? vipBag : kind == BagKind::Fruition ? medalBag : propBag)(store, index);
    offer.picture = formatText("store_bag_%d_%d.png", kind, index);
    // Only the level refusal is cleared; a bag already bought keeps onSale false.
    if (FileString::getChannelByFile() == kReviewChannel && store.getIOSSwitch()) offer.refusal.clear();
    return offer;
}
