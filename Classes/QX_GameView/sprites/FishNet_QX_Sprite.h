// A net, which springs open where a bullet hit, pulses twice and is gone.
#pragma once

#include "engine/scene/Sprite.h"
#include "server/sim/ShotNetInfo.h"

class FishNet_QX_Sprite : public engine::Sprite, public FishSpace::ShotNetInfo {
public:
    static FishNet_QX_Sprite* create() { return engine::make<FishNet_QX_Sprite>(); }

    // After SetNetInfo().
    void play();
    // How far it catches: by its full size, whatever the pulse shows.
    int reach() const { return static_cast<int>(size().width * netScale() / 2); }
};
