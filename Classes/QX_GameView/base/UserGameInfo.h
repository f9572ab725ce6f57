// What the views know of one seat of a table.
#pragma once

#include <array>
#include <cstdint>

enum class UserState : int32_t { Empty = 0, Seated = 1 };

struct UserGameInfo {
    static constexpr int kSkillCount = 6;

    int64_t experience = 0;
    uint16_t cannon = 0;
    int64_t score = 0;
    uint16_t lockCannon = 0;  // The highest multiple that is unlocked.
    int64_t pearls = 0;
    std::array<bool, kSkillCount> skillRunning{};  // Skill 1 comes first.
    uint8_t cannonChanges = 0;                     // Counts from 0 to 5, and round again.
    int64_t scoreAtSeating = 0;
    int32_t payMoney = 0;
    UserState state = UserState::Empty;
};
