/*
 * Answers battle questions from fixed tables, the current level's record in g_GlobalUnits and the
 * VIP and match helpers, and keeps no state of its own. The cannon multiple decides the barrel
 * count, which in turn selects the bullet's picture and animation. Stepping through cannons draws
 * on the rows of m_unlockCannons, bounded by the level's lowest multiple and the caller's highest.
 */
#include "QX_GameView/base/Game_QX_Helper.h"

#include <algorithm>
#include <array>
#include <vector>

#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/Format.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/sim/SingleFishInfo.h"

namespace {

constexpr uint16_t kThreeBarrelsFrom = 50;
constexpr uint16_t kFourBarrelsFrom = 500;

// clang-format off
constexpr std::array<int64_t, Game_QX_Helper::kMaxUserLevel> kLevelThresholds{
    0, 50, 100, 1'600, 7'000,
    30'000, 100'000, 250'000, 640'000, 1'400'000,
    2'200'000, 3'500'000, 4'000'000, 5'500'000, 7'000'000,
    8'500'000, 10'000'000, 11'500'000, 13'000'000, 14'500'000,
    170'000'000, 200'000'000, 230'000'000, 260'000'000, 290'000'000,
    320'000'000, 350'000'000, 380'000'000, 410'000'000, 440'000'000,
    5'000'000'000, 6'000'000'000, 7'000'000'000, 8'000'000'000, 9'000'000'000,
    10'000'000'000, 11'000'000'000, 12'000'000'000, 13'000'000'000, 14'000'000'000,
    160'000'000'000, 180'000'000'000, 200'000'000'000, 220'000'000'000, 240'000'000'000,
    260'000'000'000, 280'000'000'000, 300'000'000'000, 350'000'000'000, 500'000'000'000,
};
// clang-format on

constexpr std::array kBossKinds{6, 11, 12, 13, 19, 23};
constexpr int kBossArenaRoom = 5;
// A level without a lowest multiple starts at 1 for a seat that can afford the higher ones.
constexpr uint16_t kFreeLowestFromHighest = 10;
constexpr int64_t kFreeLowestFromScore = 1001;

const LockScene* currentLevel() {
    return g_GlobalUnits.getTollChest(g_GlobalUnits.m_currentToll);
}

}  // namespace

uint16_t Game_QX_Helper::GetBarrelCount(uint16_t cannon) {
    if (cannon >= kFourBarrelsFrom) return 4;
    return cannon >= kThreeBarrelsFrom ? 3 : 2;
}

uint16_t Game_QX_Helper::GetUserLevel(int64_t experience) {
    // Counts the thresholds strictly below the experience, which needs the table in ascending
    // order: 50 has passed only the 0 and gives level 1, while 51 gives level 2. Experience of 0
    // passes none and is raised to level 1.
    const auto passed = std::ranges::lower_bound(kLevelThresholds, experience) - kLevelThresholds.begin();
    return std::max<uint16_t>(passed, 1);
}

int64_t Game_QX_Helper::levelThreshold(int level) {
    // Level 1 is at index 0. A level outside the table takes the nearest end, so 0 gives the first
    // threshold and 60 the last.
    return kLevelThresholds[std::clamp<int>(level, 1, kMaxUserLevel) - 1];
}

uint16_t Game_QX_Helper::GetVipLevel() {
    return VipLevel_QX_Helper::share()->getVipLevel();
}

uint16_t Game_QX_Helper::GetCustomMinCannon() {
    return currentLevel() ? currentLevel()->minCannon : 1;
}

uint16_t Game_QX_Helper::GetCustomMaxCannon() {
    return currentLevel() ? currentLevel()->maxCannon : 1;
}

uint16_t Game_QX_Helper::GetNextCannon(bool up, uint16_t current, uint16_t highest, int64_t seatScore) {
    uint16_t lowest = GetCustomMinCannon();
    // A lowest of 0 would let a row of multiple 0 through; raising it to 1 shuts that out for a
    // seat with a highest of at least 10 and a score of at least 1001.
    if (lowest == 0 && highest >= kFreeLowestFromHighest && seatScore >= kFreeLowestFromScore) lowest = 1;
    std::vector<uint16_t> candidates;
    for (const UnLockCannon& row : g_GlobalUnits.m_unlockCannons) {
        if (row.multiple >= lowest && row.multiple <= highest) candidates.push_back(row.multiple);
    }
    if (candidates.empty()) return current;
    if (!up) std::ranges::reverse(candidates);

    auto next = std::ranges::find(candidates, current);
    if (next != candidates.end()) {
        ++next;
    } else {
        // The current multiple need not be a candidate: among 1, 5 and 10, a cannon of 7 goes up
        // to 10 or down to 5. The first match is the nearest only while the rows ascend.
        next = std::ranges::find_if(candidates, [=](uint16_t other) { return up ? other > current : other < current; });
    }
    // After the reversal the front is the highest, so among 1, 5 and 10 a step up from 10 gives 1
    // and a step down from 1 gives 10.
    return next == candidates.end() ? candidates.front() : *next;
}

std::string Game_QX_Helper::GetCannonImgName(uint16_t seat, int barrelIndex, int style) {
    if (style == kBossCannonStyle && Match_QX_Helper::share()->getRoom() == kBossArenaRoom) {
        return "Img_BossUIGameLayer_36.png";
    }
    // Only the own seat is checked against its VIP level; other seats show the style they are
    // given.
    const bool refused = seat == g_GlobalUnits.m_ownSeat && !VipLevel_QX_Helper::share()->CheckChangeCannonVip(style);
    return formatText("GunVip_%d_%d.png", refused ? 0 : style, barrelIndex);
}

std::string Game_QX_Helper::GetBulletImgName(uint16_t cannon, int variant, bool special) {
    // Variants 0, 1 and 2 take the odd numbers 01, 03 and 05: cannon 100 with variant 1 gives
    // bullet03_03.png, and a special one gives bullet13_01.png.
    return formatText("bullet%d%d_%02d.png", special, GetBarrelCount(cannon), special ? 1 : 2 * variant + 1);
}

std::string Game_QX_Helper::GetBulletAniName(uint16_t cannon, int variant, bool special) {
    return formatText("QX_Bullet%d%d%d", special, GetBarrelCount(cannon), special ? 1 : variant + 1);
}

std::string Game_QX_Helper::GetFishNetName(uint16_t seat, bool netChoice) {
    if (Match_New_QX_Helper::share()->getRoom() != 0) return formatText("net%d.png", netChoice);
    return formatText("net%d.png", VipLevel_QX_Helper::share()->GetCurrenCannonLevel(seat));
}

std::string Game_QX_Helper::ToPngName(std::string_view name) {
    // Cuts at the first dot; a name without one is kept whole, as find then returns npos.
    return formatText("%s.png", name.substr(0, name.find('.')));
}

std::string Game_QX_Helper::getFishFrame(const FishSpace::SingleFishInfo& fish) {
    return fish.framePrefix + (fish.animationName.empty() ? ".png" : "_01.png");
}

bool Game_QX_Helper::checkBoss(int fishKind) {
    return std::ranges::count(kBossKinds, fishKind) > 0;
}

float Game_QX_Helper::getScaleX(float width) {
    return engine::kScreen.width < width ? engine::kScreen.width / width : 1;
}

float Game_QX_Helper::getScaleY(float height) {
    return engine::kScreen.height < height ? engine::kScreen.height / height : 1;
}
