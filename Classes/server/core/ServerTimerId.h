// The server's timers.
#pragma once

namespace FishSpace::ServerTimerId {

inline constexpr int FirstBotLuck = 4;   // Plus the seat.
inline constexpr int FirstSkill = 14;    // Of skill 1; the others follow.
inline constexpr int FirstDouble = 100;  // Plus the seat.
inline constexpr int TimedTask = 600;
inline constexpr int SaveDailyRecords = 10000;

}  // namespace FishSpace::ServerTimerId
