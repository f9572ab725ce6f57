// How far the player has come with a reward that is first earned and then claimed. The numbers are stored.
#pragma once

#include <cstdint>

#include "model/save/SaveFields.h"

enum class RewardStatus : uint8_t { Open, Claimable, Claimed };

inline constexpr SaveRange kRewardStatusRange{0, 2};
