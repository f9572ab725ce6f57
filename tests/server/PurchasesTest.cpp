// An order is delivered from its record alone, with no store screen open.
#include "model/offers/NewGiftPayHelper.h"
#include "model/offers/Store_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "protocol/PayPoints.h"
#include "server/ServerTest.h"

namespace {

// The fixture buys an offer by its code. Each order is built from the offer's row in kPayPoints,
// so the tests state only what an offer delivers beyond its listed coins.
class Purchases : public ServerTest {
protected:
    // The code must be in kPayPoints, since the search result is dereferenced at once.
    static PaySuccessRecord orderOf(std::string_view code) {
        const PayPoint& point = *std::ranges::find(kPayPoints, code, &PayPoint::code);
        return {.kind = static_cast<uint8_t>(point.kind), .price = point.price, .coins = point.coins};
    }
    int64_t buy(std::string_view code) { return gainOf(LobbyRequest::PaySuccess, orderOf(code)); }
    // The coins that the VIP level adds to an order that was just credited.
    static int64_t rebateOf(std::string_view code) {
        // With a price of 6 and a payback of 5 this is 3000 coins. The payback is read at the
        // moment of the call, so call this after the purchase, which may itself have raised the
        // level.
        return orderOf(code).price * 100 * VipLevel_QX_Helper::share()->GetVipPayBack();
    }
};

}  // namespace

TEST_F(Purchases, EachKindOfOfferIsDeliveredAndMarkedAsSold) {
    Store_QX_Helper& store = *Store_QX_Helper::share();
    VipLevel_QX_Helper& vip = *VipLevel_QX_Helper::share();
    struct Case {
        std::string_view code;
        // A function and not a value, because it is asked both before and after the purchase.
        std::function<bool()> sold;
        // A row that names no prop expects this one to stay unchanged, as its count is 0.
        PropType prop = Prop_RScore;
        int count = 0;
        int extraCoins = 0;
    };
    const NewGiftInfo gift = NewGiftPayHelper::getNewGiftInfo(1);
    const std::vector<Case> cases{
        {"kt025", [&] { return vip.getFirstOne(); }, Prop_Submarine0, 1},
        {"kt019", [&] { return !store.getCanBuyUpdateBag(0) && store.getUpdateBagCount() == 2; }},
        {"kt042", [&] { return !vip.IsPayDoubleAgain(1, 1); }},
        {"kt056", [&] { return !store.getCanBuyVIPBagByTime(1); }, Prop_Skill3, 8},
        {"kt063", [&] { return !store.getCanBuyFruitionBagByTime(2); }, Prop_SeaLottery, 4},
        {"kt070", [&] { return !store.getCanBuyPropBag(3); }, Prop_Submarine0, 3, 350'000},
        {"kt076", [&] { return vip.IsGetNewGun(8); }},
        {"kt079", [] { return !NewGiftPayHelper::share()->getCanBuyNewGift(1); }, gift.propTypes[5],
         gift.propCounts[5]},
    };

    int paid = 0;
    // The rows share one server, so payments add up from row to row and a later order may earn a
    // higher rebate than an earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(c.sold());
        const int propsBefore = props(c.prop);
        const int64_t gain = buy(c.code);
        EXPECT_EQ(gain, orderOf(c.code).coins + c.extraCoins + rebateOf(c.code));
        EXPECT_EQ(props(c.prop), propsBefore + c.count);
        EXPECT_TRUE(c.sold());
        paid += orderOf(c.code).price;
    }
    EXPECT_EQ(vip.getPayMoney(), paid);
    EXPECT_EQ(savedCoins(), coins());
}

TEST_F(Purchases, SkillPacksAndTheirRebateComeAsPacksAndNotAsCoins) {
    // Paying the price of level 10 first makes the payback positive; at zero the rebate below
    // could not be told from none.
    server.UpdateServerScore(0, true, 0, 0, 0, VipLevel_QX_Helper::getMoneyByLevel(10));
    const int percent = VipLevel_QX_Helper::share()->GetVipPayBack();
    const int charges = props(Prop_Skill1);
    ASSERT_GT(percent, 0);
    EXPECT_EQ(buy("kt009"), 0);
    // The pack holds 50 charges and the rebate is rounded down: a percent of 5 adds 250 / 100 = 2,
    // a percent of 10 adds 5.
    EXPECT_EQ(props(Prop_Skill1), charges + 50 + 2 * 25 * percent / 100);
}

TEST_F(Purchases, AtATableThePlayersOrderRaisesTheCannonAndARivalsStaysWithTheRival) {
    sitDown(1, 100, 1);
    const int64_t rivalCoins = Server::getOtherUserScore(kBot)->lScore;
    // Sent through the screen directly, because the send helpers take no seat.
    screen.QX_sendLobbyData(LobbyRequest::PaySuccess, orderOf("kt002"), kBot);
    EXPECT_EQ(screen.shownCoins[kBot], rivalCoins + 60'000);
    EXPECT_EQ(coins(), 100);

    EXPECT_EQ(buy("kt002"), 60'000);
    // The credit lifts the balance from 100 to 60'100, and the cannon follows from 1 to 50.
    EXPECT_EQ(screen.game.last<CMD_S_ChangeCannon>(GameReply::CannonChanged).multiple, 50);
}

TEST_F(Purchases, AGiftCardFillsEveryStore) {
    std::array<int, kPropTypeCount> before;
    for (int type = 0; type < kPropTypeCount; ++type) before[type] = props(PropType{type});
    const GrantRecord card{.coins = 500,
                           .payMoney = 6,
                           .seaLotteryTickets = 16,
                           .lotteryTickets = 15,
                           .drills = {8, 9, 10, 11},
                           .boxBombs = {4, 5, 6, 7},
                           .submarines = {12, 13, 14}};
    EXPECT_EQ(gainOf(LobbyRequest::Grant, card), 500);
    // The card gives each of these props as many pieces as its type number, so two stores filled
    // the wrong way round would both fail.
    for (int type = Prop_BoxBomb0; type <= Prop_SeaLottery; ++type)
        EXPECT_EQ(props(PropType{type}), before[type] + type);
    EXPECT_EQ(VipLevel_QX_Helper::share()->getPayMoney(), 6);
}
