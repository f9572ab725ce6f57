#include "foundation/state/CGlobalUnits.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/config/IniCache.h"

CGlobalUnits g_GlobalUnits;

int CGlobalUnits::getUID() {
    const std::string file = "userinfo.ini";
    constexpr int kDigits = 9;
    int uid = GetInt("UID", file, "INFO");
    if (uid != 0) return uid;
    for (int digit = 0; digit < kDigits; ++digit) uid = uid * 10 + static_cast<int>(lrand48() % 10);
    SetValueConf(uid, "UID", file, "INFO");
    return uid;
}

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
