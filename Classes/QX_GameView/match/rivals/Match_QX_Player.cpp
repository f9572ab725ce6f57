/*
 * Fires as a chain of single timers, each shot queuing the next.
 */
#include "QX_GameView/match/rivals/Match_QX_Player.h"

#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "model/common/Draw.h"

namespace {

constexpr int kShotsPerSurrender = 30'000;
constexpr int kPausePercent = 2;

}  // namespace

void Match_QX_Player::updateFire() {
    // Returning without a new timer ends the chain for good. Over 600 shots the chance of giving
    // up is about 2 percent.
    if (Match_QX_Helper::share()->getBulletCount(chair()) < 1 || drawBelow(kShotsPerSurrender) == 0) return;
    const bool pauses = drawBelow(100) < kPausePercent;
    scheduleOnce(&Match_QX_Player::updateFire, pauses ? randomSeconds(0.501f, 4) : kFireInterval);
    fireAtTarget();
}
