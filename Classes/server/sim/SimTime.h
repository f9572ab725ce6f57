// The simulation counts time in fixed steps; a fish moves by one track point in each.
#pragma once

namespace FishSpace {

inline constexpr int kStepMs = 25;
inline constexpr int kStepsPerSecond = 1000 / kStepMs;
inline constexpr float kStepSeconds = kStepMs / 1000.0f;

}  // namespace FishSpace
