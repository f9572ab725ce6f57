// The device clock as a millisecond counter of 32 bits, for measuring short spans. Both counters wrap round.
#pragma once

#include <cstdint>

#include "engine/core/Clock.h"

inline uint32_t GetTickCount() {
    return static_cast<uint32_t>(engine::Clock::nowMillis());
}

// Starts over every million seconds, so that it also fits a signed number.
inline int32_t GetSysTime() {
    return static_cast<int32_t>(engine::Clock::nowMillis() % 1'000'000'000);
}
