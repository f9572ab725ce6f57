// The rules of the offers to a player who is short of coins: a price that climbs with each purchase and steps down
// with repeated refusals. The rung and the refusals are kept in the VIP model.
#pragma once

#include "store/common/CoinPack.h"

namespace QuickPayLadder {

CoinPack currentPack();
void climb(int pricePaid);

// Counts a refusal. From the second on, a payer or a long-time player steps down: to the middle rung if the last price
// paid was at least `leastPriceForMiddle`, else to the bottom.
void refuse(int leastPriceForMiddle = 12);

// What a table does for a player who refuses an offer; nothing away from the single-player table. After the lucky
// bag, the first refusal turns the cannon down if that helps, and any other starts the countdown to the relief coins.
// After the quick pay, a first refusal with coins enough for the cheapest cannon is let be; any other starts the
// countdown while relief is left, and else turns the cannon down if that helps.
enum class Refused { LuckyBag, QuickPay };
void helpTableWithoutPaying(Refused offer);

}  // namespace QuickPayLadder
