// The touch priorities of the game's layers. Lower runs first, and the newest first among equals.
#pragma once

namespace TouchPriority {

inline constexpr int kMessageBox = -1280;  // Also the touch effect, which swallows nothing.
inline constexpr int kLoading = -1152;
inline constexpr int kDialog = -256;
inline constexpr int kScreen = -128;  // Screens and their overlays, which swallow nothing.

}  // namespace TouchPriority
