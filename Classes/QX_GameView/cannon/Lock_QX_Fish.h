// The lock-on: it marks one fish, draws a dotted line to it from the own cannon and keeps firing at it, until the
// fish dies or leaves the screen. The interface chooses the fish.
#pragma once

#include <cstdint>

#include "foundation/state/Seat.h"
#include "foundation/ui/SubLayer.h"

class Fish_QX_Sprite;
class Gun_QX_Layer;

class Lock_QX_Fish : public SubLayer {
public:
    // It joins the parent.
    static Lock_QX_Fish* create(Node* parent) { return engine::make<Lock_QX_Fish>(parent); }
    using SubLayer::SubLayer;

    void setGun_QX_Layer(Gun_QX_Layer* guns) { m_guns = guns; }

    void lock_QX_Fish(Fish_QX_Sprite* fish, uint16_t chair);
    void lockRelease();
    // Null while there is none.
    Fish_QX_Sprite* getLock_QX_Fish_QX_Sprite() const { return m_fish; }
    uint16_t getLockChairID() const { return m_chair; }
    // Lets go of a fish that is dead or off the screen. True while one is held.
    bool checkLockRelease();

    // The sights close in on a point as the skill starts.
    void StartlockAni(engine::Point point);

    void onEnter() override;

private:
    void autoLock(float seconds);
    void lock(engine::Point point);
    Node* marker();

    engine::WeakRef<Fish_QX_Sprite> m_fish;
    Gun_QX_Layer* m_guns = nullptr;
    float m_sinceShot = 0;
    uint16_t m_chair = kOwnSeat;
};
