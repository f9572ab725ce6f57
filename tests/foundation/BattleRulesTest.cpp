/*
 * Checks the battle rules for barrels, levels, cannon steps and picture names at the values where
 * their results change. The cannon rules read the shared g_GlobalUnits, so a test fills the
 * cannons, scenes and current toll before it asks.
 */
#include "QX_GameView/base/Game_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "support/EngineTest.h"

using Rules = Game_QX_Helper;
using BattleRules = EngineTest;

TEST_F(BattleRules, BarrelsAndLevelsChangeAtTheirBounds) {
    for (const auto& [cannon, barrels] : {std::pair{49, 2}, {50, 3}, {499, 3}, {500, 4}}) {
        EXPECT_EQ(Rules::GetBarrelCount(cannon), barrels) << cannon;
    }
    // Each level includes its upper bound: 50 is still level 1 and 51 is level 2. Values beyond
    // either end are held at 1 and 50.
    const std::pair<int64_t, int> levels[] = {{-1, 1},        {50, 1},         {51, 2},
                                              {1'400'000, 9}, {1'400'001, 10}, {INT64_MAX, 50}};
    for (const auto& [experience, level] : levels) EXPECT_EQ(Rules::GetUserLevel(experience), level) << experience;
}

TEST_F(BattleRules, TheCannonStepsWithinTheLevelsRangeAndWraps) {
    g_GlobalUnits.m_unlockCannons = {{1}, {5}, {10}, {20}, {50}};
    g_GlobalUnits.m_lockScenes = {{.toll = 2, .minCannon = 5}};
    g_GlobalUnits.m_currentToll = 2;
    // The range here is 5, 10, 20. Stepping past an end wraps round, 7 moves to its nearest
    // neighbour, and 1 or 50 enters at an end.
    const std::array<int, 3> currentUpDown[] = {{5, 10, 20}, {20, 5, 10}, {7, 10, 5}, {1, 5, 20}, {50, 5, 20}};
    for (const auto& [current, up, down] : currentUpDown) {
        EXPECT_EQ(Rules::GetNextCannon(true, current, 20, 0), up) << current;
        EXPECT_EQ(Rules::GetNextCannon(false, current, 20, 0), down) << current;
    }
    // A highest of 4 lies under the scene's minimum of 5, so no cannon fits and the current one
    // stays.
    EXPECT_EQ(Rules::GetNextCannon(true, 7, 4, 0), 7);
}

TEST_F(BattleRules, ALevelWithoutALowestMultipleStartsAtOneForASeatThatCanAffordTen) {
    g_GlobalUnits.m_unlockCannons = {{0}, {1}, {5}, {10}};
    g_GlobalUnits.m_lockScenes = {{.toll = 2, .minCannon = 0}};
    g_GlobalUnits.m_currentToll = 2;
    const struct {
        uint16_t highest;
        int64_t score;
        uint16_t belowOne;
    } cases[] = {{10, 1001, 10}, {10, 1000, 0}, {5, 5000, 0}, {20, 1'000'000, 10}};
    for (const auto& [highest, score, belowOne] : cases) {
        EXPECT_EQ(Rules::GetNextCannon(false, 1, highest, score), belowOne) << highest << " " << score;
    }
}

TEST_F(BattleRules, PicturesAreNamedByBarrelsAndOnlyTheOwnCannonNeedsTheVipLevel) {
    EXPECT_EQ(Rules::GetBulletImgName(600, 4, false), "bullet04_09.png");
    EXPECT_EQ(Rules::GetBulletImgName(1, 5, true), "bullet12_01.png");
    EXPECT_EQ(Rules::GetBulletAniName(600, 4, false), "QX_Bullet045");

    g_GlobalUnits.m_ownSeat = 1;
    EXPECT_EQ(Rules::GetCannonImgName(1, 2, 5), "GunVip_0_2.png");
    EXPECT_EQ(Rules::GetCannonImgName(0, 2, 5), "GunVip_5_2.png");
}

TEST_F(BattleRules, EveryShippedLevelsRangeEndsOnCannonsThatExist) {
    LocalData_QX_Helper::loadLockInfo();
    // Stops here if the levels failed to load, since the loop would pass on an empty list.
    ASSERT_EQ(g_GlobalUnits.m_lockScenes.size(), 30u);
    for (const LockScene& level : g_GlobalUnits.m_lockScenes) {
        EXPECT_TRUE(g_GlobalUnits.getLockCannon(level.minCannon) && g_GlobalUnits.getLockCannon(level.maxCannon) &&
                    level.minCannon < level.maxCannon)
            << "level " << +level.toll;
    }
}
