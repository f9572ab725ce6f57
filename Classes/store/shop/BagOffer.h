// A bag of the VIP, medal or prop tab as it is on offer now: what it holds, what it costs and who may buy it.
#pragma once

#include <array>
#include <string>

#include "model/offers/Store_QX_Helper.h"

struct BagOffer {
    struct Goods {
        std::string picture;
        std::string caption;  // Name and count.
        int count = 0;
    };

    // The kind is Vip, Fruition or Prop.
    static int count(BagKind kind);
    static BagOffer of(BagKind kind, int index);

    std::string name;
    std::string picture;
    std::array<Goods, 3> goods;

    // Its pay point.
    int payKind = 0;
    int price = 0;
    int coins = 0;
    int payType = 0;

    bool onSale = false;    // Not bought since the last renewal.
    std::string condition;  // The level that it asks for, in a word.
    std::string refusal;    // Why the player's level is too low; empty when it is not.
};
