// The choice of fish for the daily and the timed tasks.
#pragma once

#include <array>

inline constexpr int kTaskTierCount = 3;
inline constexpr int kNoTaskFish = -1;

// What addFish() of the two task models answers when it has finished nothing.
inline constexpr int kTaskFishRefused = -1;
inline constexpr int kTaskFishCounted = -2;

// A small, a medium and a big fish type of the level, drawn at random; kNoTaskFish where it has none.
std::array<int, kTaskTierCount> drawTaskFish(int level);

// How many fish a task may ask for.
struct TaskTarget {
    int least;
    int most;

    int draw() const;
};
