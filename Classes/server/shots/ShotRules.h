// What holds for the player's shots at the single-player table and in the second arena mode alike.
#pragma once

#include <cstdint>

namespace FishSpace {

// The multiple times the fire power.
int ownShotCost(uint16_t multiple);
// On the ladder of levels a shot is never refused for want of coins.
bool levelChecksCoins();
// Tells the player's classification and the activities that reward spending.
void countOwnShot(uint16_t multiple);

}  // namespace FishSpace
