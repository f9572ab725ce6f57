// What several pieces of the battle interface ask about the table, and how they write a time.
#pragma once

#include <string>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/Format.h"

namespace hud {

inline constexpr int kLastRoom = 5;

inline int level() {
    return g_GlobalUnits.m_currentToll;
}

// One of the five rooms, as opposed to an arena or the ladder.
inline bool inRoom() {
    return level() >= 1 && level() <= kLastRoom;
}

inline bool showsRScore() {
    return Server_QX_Config::share()->QX_GetChannelCfg().bExChangeTel_Shu == 1;
}

inline std::string clockText(int seconds) {
    return formatText("%02d:%02d", seconds / 60, seconds % 60);
}

// The same without the full hours.
inline std::string waitText(int seconds) {
    return clockText(seconds % 3600);
}

}  // namespace hud
