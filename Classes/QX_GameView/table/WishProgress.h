// The bar above the own cannon that fills, shot by shot, towards the next wish from the dragon.
#pragma once

#include "foundation/ui/ObservingLayer.h"

namespace engine {
class LoadingBar;
}

class WishProgress : public ObservingLayer {
public:
    void onEnter() override;

private:
    void onShowDragonBall();
    void introduceDragon();
    void ShowWish_QX_Dragon();
    void onCloseDragonBall();

    engine::LoadingBar* m_bar = nullptr;
};
