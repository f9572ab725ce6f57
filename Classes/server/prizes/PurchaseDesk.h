// Delivers paid orders and gift cards. All that an order grants or marks as sold follows from its record alone,
// so an order that is credited long after its screen has closed is delivered just the same.
#pragma once

#include "server/prizes/PrizeDesk.h"

struct StoreBag;

namespace FishSpace {

class PurchaseDesk : public PrizeDesk {
public:
    using PrizeDesk::PrizeDesk;

    bool OnPaySuccess(const PaySuccessRecord& order, uint16_t seat);
    bool onGrant(const GrantRecord& card);

private:
    bool payBot(const PaySuccessRecord& order, uint16_t seat);
    void deliverActivityGoods(const PaySuccessRecord& order);
    void makeUpSignIn();
    // These return the coins that come on top of the order's own.
    static int deliverStoreGoods(int kind);
    static int deliverBag(const StoreBag& bag, bool weekly);
    int64_t payVipRebate(const PaySuccessRecord& order);

    static void deliverFirstPay();
    static void deliverNewGift(int index);
    static void settleCoinOffer(const PaySuccessRecord& order);
    static void countTopUp(const PaySuccessRecord& order);
    static void countPayment(int money);
    static void grantCardItems(const GrantRecord& card);
};

}  // namespace FishSpace
