// Whether a free prize waits behind the free-coins hub: the red dots of its tabs and of the buttons that open it.
#pragma once

namespace freecoins {

// Today's sign-in, or a streak or total prize of the month.
bool signInPrizeWaits();

// A paid share of today, on channels that share.
bool sharePrizeWaits();

// Either.
bool anyPrizeWaits();

}  // namespace freecoins
