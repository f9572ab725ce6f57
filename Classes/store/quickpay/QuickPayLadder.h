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

// What a table does for a player who refuses: the first time it turns the cannon down, if that helps; otherwise it
// starts the countdown to the relief coins. Nothing away from the single-player table.
void helpTableWithoutPaying();

}  // namespace QuickPayLadder
