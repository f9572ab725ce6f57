// A bullet. It flies straight and bounces off the screen's edges until it hits, or steers after a locked fish.
#pragma once

#include <functional>

#include "engine/scene/Sprite.h"
#include "server/sim/ShotInfo.h"

class Fish_QX_Sprite;

// Asks the lock-on for its fish, and gives null when there is none. It outlives the call that passes it,
// so it holds the lock-on by a WeakRef.
using LockedFishQuery = std::function<Fish_QX_Sprite*()>;

class FishBullet_QX_Sprite : public engine::Sprite, public FishSpace::ShotInfo {
public:
    static FishBullet_QX_Sprite* create() { return engine::make<FishBullet_QX_Sprite>(); }

    // After SetShotInfo(). The angle is in radians, clockwise from straight up; the level picks the picture.
    void shoot(engine::Point cannon, float angle, int level, LockedFishQuery lockedFish);
    // Start and stop the steering.
    void SetBulletLock();
    void SetLock_QX_FishNull();

private:
    Fish_QX_Sprite* target() const;
    void shootDirection();
    void rebound();
    void steer();

    LockedFishQuery m_lockedFish;
};
