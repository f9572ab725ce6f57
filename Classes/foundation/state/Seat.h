// How the seats of a table are numbered.
#pragma once

#include <cstdint>

inline constexpr int kSeatCount = 4;

// In a message, stands for the player's own seat. It is also the own seat's value outside a table.
inline constexpr uint16_t kOwnSeat = 0xFFFF;
