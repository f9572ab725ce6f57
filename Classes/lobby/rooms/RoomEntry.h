// Who may enter which of the five classic rooms: each admits a band of coins, given in toll.ini.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rooms {

inline constexpr int kCount = 5;

int minimumCoins(int room);

// The highest room whose minimum the coins reach, if there is one.
std::optional<int> bestFor(int64_t coins);

// What to tell a player who has too few or too many coins for a room or level; nothing when they may enter.
std::optional<std::string> refusal(int room, int64_t coins);

}  // namespace rooms
