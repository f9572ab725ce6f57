/*
 * Flies one bullet, either straight from edge to edge or in steps towards a locked fish. shoot()
 * starts the straight flight and then lets the lock take over if there is a fish. steer() runs
 * once per simulation step until the query gives null, and the bullet then flies straight on from
 * where it is. Both ways share m_flightAngle, the heading in radians.
 */
#include "QX_GameView/sprites/FishBullet_QX_Sprite.h"

#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/sprites/Fish_QX_Sprite.h"
#include "engine/actions/Actions.h"
#include "foundation/geometry/Vector_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "server/sim/SimTime.h"

using namespace engine;

namespace {

constexpr float kSpeed = 1000;
constexpr float kMuzzleDistance = 70;
constexpr float kTurnDegreesPerSecond = 900;
constexpr int kFlightAction = 100;
constexpr int kTurnAction = 101;

}  // namespace

void FishBullet_QX_Sprite::shoot(Point cannon, float angle, int level, LockedFishQuery lockedFish) {
    setPicture(Game_QX_Helper::GetBulletImgName(multiple(), level, doubled()));
    if (const Animation* animation =
            Pictures::findAnimation(Game_QX_Helper::GetBulletAniName(multiple(), level, doubled()))) {
        runAction(act::forever(act::animate(animation)));
    }
    m_flightAngle = angle;
    m_lockedFish = std::move(lockedFish);
    setPosition(cannon + Vector_QX_Helper::directionOf(angle) * kMuzzleDistance);
    // The straight flight comes first, since SetBulletLock() stops it when there is a fish and
    // otherwise leaves it running.
    shootDirection();
    SetBulletLock();
}

// Only the own bullets follow the lock.
Fish_QX_Sprite* FishBullet_QX_Sprite::target() const {
    return m_lockedFish && seat() == g_GlobalUnits.m_ownSeat ? m_lockedFish() : nullptr;
}

// Starts a new leg from the present position and heading to the edge. At 1000 units a second, an
// edge 500 away is reached in half a second, and then rebound() begins the next leg.
void FishBullet_QX_Sprite::shootDirection() {
    const Point edge = Vector_QX_Helper::GetBorderPoint(position(), m_flightAngle);
    stopAction(kFlightAction);
    stopAction(kTurnAction);
    setRotation(toDegrees(m_flightAngle));
    runAction(
        act::sequence({act::moveTo(position().distanceTo(edge) / kSpeed, edge), act::call([this] { rebound(); })}),
        kFlightAction);
}

void FishBullet_QX_Sprite::rebound() {
    Vector_QX_Helper::rebound(position(), m_flightAngle);
    shootDirection();
}

void FishBullet_QX_Sprite::SetBulletLock() {
    if (!target()) return;
    stopAction(kFlightAction);
    schedule(&FishBullet_QX_Sprite::steer, FishSpace::kStepSeconds);
}

// The last bearing on the fish is still in m_flightAngle, so the bullet keeps to it.
void FishBullet_QX_Sprite::SetLock_QX_FishNull() {
    unschedule(&FishBullet_QX_Sprite::steer);
    shootDirection();
}

// The bullet moves the way it points, and its turning lags, so that it flies a curve.
void FishBullet_QX_Sprite::steer() {
    const Fish_QX_Sprite* fish = target();
    if (!fish) return SetLock_QX_FishNull();

    const Point way = fish->position() - position();
    // With x before y the angle counts clockwise from straight up: a fish to the right, at (1, 0),
    // gives 90 degrees.
    m_flightAngle = std::atan2(way.x, way.y);
    const float degrees = toDegrees(m_flightAngle);
    stopAction(kTurnAction);
    runAction(act::rotateTo(std::abs(degrees) / kTurnDegreesPerSecond, degrees), kTurnAction);
    // Goes by the rotation shown, not by m_flightAngle, which already points at the fish.
    setPosition(position() + Vector_QX_Helper::directionOf(toRadians(rotation())) * kSpeed * FishSpace::kStepSeconds);
}
