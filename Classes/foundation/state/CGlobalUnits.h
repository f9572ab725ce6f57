// The game state that every layer shares without owning: the level being played, the own seat and cannon settings,
// the sound switches and the two unlock tables. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/state/Seat.h"

// A cannon multiple and what it takes to unlock it.
struct UnLockCannon {
    uint16_t multiple = 0;
    uint8_t level = 0;  // The player level required.
    int32_t pearlPrice = 0;
    int32_t coinPrice = 0;
    int32_t extra = 0;
};

// The entry price of a level and the cannon multiples it allows.
struct LockScene {
    uint8_t toll = 0;
    int32_t pearlPrice = 0;
    int32_t minCannon = 0;
    int32_t maxCannon = 0;
};

// The player's switches, stored together (see LocalData_QX_Helper::getSetUp).
struct SetUpSwitches {
    bool music = true;
    bool effects = true;
    bool third = true;

    bool operator==(const SetUpSwitches&) const = default;
};

class CGlobalUnits {
public:
    static constexpr uint16_t kMaxFireSpeed = 4;
    static constexpr uint16_t kMaxFirePower = 5;

    // A random number of up to nine digits, made once a run unless userinfo.ini names one.
    static int getUID();

    bool bOpenMusic() const { return m_setUp.music; }
    bool bOpenEffect() const { return m_setUp.effects; }
    bool bOpenSmooth() const { return false; }

    // The row of a multiple, and the row after it. Null when there is none.
    const UnLockCannon* getLockCannon(uint16_t cannon) const;
    const UnLockCannon* getNextLockCannon(uint16_t cannon) const;

    // The row of a level. Null means that the level sets no limits.
    const LockScene* getTollChest(int level) const;

    SetUpSwitches m_setUp;
    std::vector<UnLockCannon> m_unlockCannons;  // Both tables are in the order of LockInfo.ini.
    std::vector<LockScene> m_lockScenes;
    bool m_scoreWritePaused = false;
    uint8_t m_currentToll = 0;      // The level being entered or played; 0 outside a table.
    uint16_t m_ownSeat = kOwnSeat;  // 0 or 1 at a table.
    uint16_t m_fireSpeed = 0;       // Step 0 to kMaxFireSpeed of the auto-fire speed.
    uint16_t m_firePower = 0;       // Multiplies the cost and the catch chance of the own shots, 1 to kMaxFirePower.
    bool m_animationsOn = true;     // Whether skeletal effects are loaded and played.
};

extern CGlobalUnits g_GlobalUnits;
