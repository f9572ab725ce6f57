/*
 * Checks what the store and the new player gifts sell, when a bought item returns and what a
 * restart remembers. Purchases are made on one helper and mostly read back through another, so
 * that the result has to come from the save. Time is moved by the countdown the store itself
 * reports, or set to chosen hours and days.
 */
#include "ModelTest.h"
#include "engine/storage/Json.h"
#include "foundation/bridge/JniSink.h"
#include "model/offers/NewGiftPayHelper.h"
#include "model/offers/Store_QX_Helper.h"
#include "protocol/PayPoints.h"

namespace {

using Store = Store_QX_Helper;
using OffersTest = ModelTest;

TEST_F(OffersTest, EveryBagHasAPayPoint) {
    const Store store;
    const auto expectPayPoint = [](int kind, int price, int coins) {
        EXPECT_NE(JniSink::getPaySign(kind, price, coins), kUnknownPayCode) << kind;
    };
    // Pay kinds run on from 26 through the VIP, fruition and prop bags in table order, so a bag
    // added to one table shifts the kinds of all that follow. The gifts have their own range from
    // 49.
    int kind = 26;
    for (const StoreBagTable* table : {&store.getVIPBagInfo(), &store.getFruitionBagInfo()}) {
        for (const StoreBag& bag : table->bags) expectPayPoint(kind++, bag.price, bag.prizeCounts[0]);
    }
    // Prop bags are looked up with 0 coins.
    for (const StoreBag& bag : store.getPropBagInfo().bags) expectPayPoint(kind++, bag.price, 0);
    for (int index = 0; index < NewGiftPayHelper::kGiftCount; ++index) {
        const NewGiftInfo gift = NewGiftPayHelper::getNewGiftInfo(index);
        expectPayPoint(49 + index, gift.price, gift.coins);
    }
}

TEST_F(OffersTest, BagsReturnWhenTheirCountdownEnds) {
    const struct {
        BagKind kind;
        StorePage page;
        bool (Store::*canBuy)(int) const;
    } cases[]{{BagKind::Vip, StorePage::Vip, &Store::getCanBuyVIPBagByTime},
              {BagKind::Fruition, StorePage::Fruition, &Store::getCanBuyFruitionBagByTime},
              {BagKind::Limited, StorePage::Limited, &Store::getCanBuyUpdateBag},
              {BagKind::Prop, StorePage::Prop, &Store::getCanBuyPropBag}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Store store;
        ASSERT_TRUE((store.*c.canBuy)(1));
        // Only bag 1 exists among these; -1 and 6 lie outside the table and must do no harm.
        for (const int index : {1, -1, 6}) store.BuyBagById(c.kind, index);
        int days = 0, hours = 0, minutes = 0, seconds = 0;
        store.getStoreCountDown(c.page, days, hours, minutes, seconds);

        // Stops one second before the end: a countdown of 1 day, 2 hours, 3 minutes and 4 seconds
        // is 93784 seconds, so 93783 are skipped. The next second ends it, but the bag returns
        // only while the server time is known.
        skip(((days * 24 + hours) * 60 + minutes) * 60 + seconds - 1);
        EXPECT_FALSE((Store().*c.canBuy)(1));
        skip(1);
        loseServerTime();
        EXPECT_FALSE((Store().*c.canBuy)(1));
        regainServerTime();
        EXPECT_TRUE((Store().*c.canBuy)(1));
    }
}

TEST_F(OffersTest, OnlyTheNewestLimitedBagUnlocksTheNext) {
    Store store;
    store.BuyBagById(BagKind::Limited, 2);
    EXPECT_EQ(store.getUpdateBagCount(), 1);
    // Bag 2 unlocked nothing, as it was not the newest. Bought in order from a count of 1, bags 0
    // to 4 raise it step by step to 6, where it stays.
    for (int index = 0; index < 7; ++index) store.BuyBagById(BagKind::Limited, index);
    EXPECT_EQ(Store().getUpdateBagCount(), 6);
}

TEST_F(OffersTest, TheFreeBagsKeepToTheirHours) {
    // The start hour belongs to the bag and the end hour does not. The night runs past midnight,
    // so its end is smaller than its start, and 05:59:59 still falls within it.
    writeContent("StoreInfo.ini", "[DayBag]\nStartTime=10\nEndTime=14\n[NightBag]\nStartTime=22\nEndTime=6\n");
    const auto bagsAt = [](const char* time) {
        goTo(time);
        const Store store;
        return std::pair(store.getCanBuyDayAndNightBag(Store::kDayBag),
                         store.getCanBuyDayAndNightBag(Store::kNightBag));
    };
    EXPECT_EQ(bagsAt("2027-03-01 10:00:00"), std::pair(true, false));
    Store().BuyBagById(BagKind::DayAndNight, Store::kDayBag);
    // Within its hours, but already taken that day; the next day offers it again.
    EXPECT_EQ(bagsAt("2027-03-01 13:59:59"), std::pair(false, false));
    EXPECT_EQ(bagsAt("2027-03-02 13:00:00"), std::pair(true, false));
    EXPECT_EQ(bagsAt("2027-03-02 14:00:00"), std::pair(false, false));
    EXPECT_EQ(bagsAt("2027-03-02 22:00:00"), std::pair(false, true));
    EXPECT_EQ(bagsAt("2027-03-03 05:59:59"), std::pair(false, true));
    EXPECT_EQ(bagsAt("2027-03-03 06:00:00"), std::pair(false, false));
}

TEST_F(OffersTest, APageHintsUntilItIsOpenedThatDay) {
    Store().setShowStoreHint(StorePage::Prop);
    EXPECT_FALSE(Store().getIsShowStoreHint(StorePage::Prop));
    EXPECT_TRUE(Store().getIsShowStoreHint(StorePage::Vip));
    goTo("2027-03-02 00:00:00");
    EXPECT_TRUE(Store().getIsShowStoreHint(StorePage::Prop));
}

TEST_F(OffersTest, EachNewPlayerGiftIsSoldOnce) {
    // The second purchase of gift 1 and the index 5 past the end change nothing, so three of five
    // are left and the first of them is 2.
    for (const int index : {0, 1, 1, 5}) NewGiftPayHelper().buyNewGift(index);
    const NewGiftPayHelper gifts;
    EXPECT_EQ(gifts.getNewGiftCount(), 3);
    EXPECT_EQ(gifts.getFisrstNewGift(), 2);
    const auto saved = engine::parseJson(engine::Files::readSave("NewGiftInfo.dat").value_or(""));
    ASSERT_TRUE(saved);
    // In the save, true marks a gift that is still for sale.
    EXPECT_EQ(engine::compactJson((*saved)["m_list"]), "[false,false,true,true,true]");
}

}  // namespace
