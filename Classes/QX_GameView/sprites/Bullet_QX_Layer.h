// The bullets of all four seats. Those in flight are activeObjects(); one that hits is given back with
// freeObject(bullet, true).
#pragma once

#include "QX_GameView/sprites/FactoryLayer.h"
#include "QX_GameView/sprites/FishBullet_QX_Sprite.h"
#include "QX_GameView/sprites/SoundGate.h"

class Bullet_QX_Layer : public FactoryLayer<FishBullet_QX_Sprite> {
public:
    static Bullet_QX_Layer* create(GameScene* scene) { return engine::make<Bullet_QX_Layer>(scene); }
    using FactoryLayer::FactoryLayer;

    // The angle is in radians, clockwise from straight up. Returns whether the own coins cover another such shot.
    bool QX_fire(uint16_t seat, engine::Point cannon, float angle, uint16_t bulletId, uint16_t multiple, bool doubled,
                 LockedFishQuery lockedFish = {});
    FishBullet_QX_Sprite* findBullet(int bulletId) const;

    // The bullets in flight take up the lock, or let go of it.
    void Lock_QX_FishStart();
    void Lock_QX_FishDead();

private:
    SoundGate m_soundGate;
};
