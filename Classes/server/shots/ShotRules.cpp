/*
 * Prices the player's shots and passes each one on to the classification, which gets the bare
 * multiple, and to three spending activities, which get the full cost.
 */
#include "server/shots/ShotRules.h"

#include "activity/blessbag/Activity_QX_BlessBagHelper.h"
#include "activity/expendback/Activity_QX_ExpendBackHelper.h"
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"

namespace FishSpace {

// A multiple of 500 at fire power 2 costs 1000.
int ownShotCost(uint16_t multiple) {
    return multiple * g_GlobalUnits.m_firePower;
}

bool levelChecksCoins() {
    constexpr int kLastCheckedLevel = 9;
    // Level 9 is still checked; from level 10 on, coins no longer matter.
    return g_GlobalUnits.m_currentToll <= kLastCheckedLevel;
}

void countOwnShot(uint16_t multiple) {
    const int cost = ownShotCost(multiple);
    UserClass_QX_Helper::share()->QX_fire(multiple, Fishes_QX_ManageServer::getRealScore());
    Activity_QX_ExpendBackHelper::share()->CheckExpendBack(cost);
    Activity_QX_BlessBagHelper::share()->CheckBlessBag(cost);
    Activity_QX_StarsTimeHelper::share()->CheckStarsTime(cost);
}

}  // namespace FishSpace
