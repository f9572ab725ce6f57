#include "foundation/state/CGlobalUnits.h"

#include <algorithm>

CGlobalUnits g_GlobalUnits;

const UnLockCannon* CGlobalUnits::getLockCannon(uint16_t cannon) const {
    const auto row = std::ranges::find(m_unlockCannons, cannon, &UnLockCannon::multiple);
    return row == m_unlockCannons.end() ? nullptr : &*row;
}

const UnLockCannon* CGlobalUnits::getNextLockCannon(uint16_t cannon) const {
    const UnLockCannon* row = getLockCannon(cannon);
    return row && row != &m_unlockCannons.back() ? row + 1 : nullptr;
}

const LockScene* CGlobalUnits::getTollChest(int level) const {
    const auto row = std::ranges::find(m_lockScenes, level, &LockScene::toll);
    return row == m_lockScenes.end() ? nullptr : &*row;
}
