// The nets of all four seats. A bullet that hits opens one net less than the own cannon has barrels.
#pragma once

#include "QX_GameView/sprites/FactoryLayer.h"
#include "QX_GameView/sprites/NetGroup.h"
#include "QX_GameView/sprites/SoundGate.h"

class FishBullet_QX_Sprite;

class Net_QX_Layer : public FactoryLayer<FishNet_QX_Sprite> {
public:
    static Net_QX_Layer* create(GameScene* scene) { return engine::make<Net_QX_Layer>(scene); }
    using FactoryLayer::FactoryLayer;

    void onExit() override;

    void bulletHit(const FishBullet_QX_Sprite* bullet);
    // After every step: takes back the nets that have finished, and ends their groups.
    void freeNet();
    FishNet_QX_Sprite* findNet(int bulletId) const;
    std::vector<NetGroup>& groups() { return m_groups; }

private:
    FishNet_QX_Sprite* createNet(const FishBullet_QX_Sprite* bullet, engine::Point position);

    std::vector<NetGroup> m_groups;
    SoundGate m_soundGate;
};
