// How fast cannons fire.
#pragma once

#include <algorithm>
#include <array>

#include "foundation/state/CGlobalUnits.h"

// Seconds between two shots at the player's chosen fire speed.
inline float chosenFireInterval() {
    constexpr std::array<float, CGlobalUnits::kMaxFireSpeed + 1> kIntervals{0.2f, 0.125f, 0.1f, 1 / 12.0f, 1 / 15.0f};
    return kIntervals[std::min(g_GlobalUnits.m_fireSpeed, CGlobalUnits::kMaxFireSpeed)];
}
