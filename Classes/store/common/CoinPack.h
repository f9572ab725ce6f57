// The packs that the store and its offers sell for coins (or skill bags), and the card that shows one.
#pragma once

#include <array>

#include "server/prizes/GoodsKind.h"

namespace engine {
class Node;
}

struct CoinPack {
    int price = 0;
    int coins = 0;
    int baseCoins = 0;  // What the price buys without a bonus.
    int bonusPercent = 0;
    int kind = GoodsKind::Coins;
    bool firstPurchaseDouble = false;
};

// The limited-time ladder, from the bottom.
inline constexpr std::array<CoinPack, 6> kLimitedPacks{{
    {18, 360000, 180000, 100},
    {30, 600000, 300000, 100},
    {60, 1200000, 600000, 100},
    {118, 2360000, 1180000, 100},
    {288, 5760000, 2880000, 100},
    {618, 12360000, 6180000, 100},
}};

// A section of QX_GoldStoreScore.ini as it is written, and as the gold store sells it now: doubled until first bought.
CoinPack configuredPack(int section);
CoinPack goldStorePack(int section);

// Fills a card in the kit's style "pack".
void showCoinPack(engine::Node* card, const CoinPack& pack);
