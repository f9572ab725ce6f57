// What the server pays for the free prizes that an advert can multiply, so that dialogs promise the same.
#pragma once

#include <vector>

#include "lobby/prize/PrizeType.h"

inline constexpr int kAdvertFactor = 4;

// The kind of relief that does not ask how poor the player is.
inline constexpr int kReliefForAnyBalance = 2;

constexpr int reliefAdvertFactor(int kind) {
    return kind == kReliefForAnyBalance ? kAdvertFactor : 2;
}

// The two lines of one of the day's medal prizes; none for what is no index.
std::vector<SeaPrizeInfo> medalDayPrize(int index);
