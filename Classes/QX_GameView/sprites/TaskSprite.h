// A task or boss fish that may be a still picture and may keep upright. It swims above the others and leaves
// without a death struggle.
#pragma once

#include "QX_GameView/sprites/Fish_QX_Sprite.h"

class TaskSprite : public Fish_QX_Sprite {
public:
    static TaskSprite* create() { return engine::make<TaskSprite>(); }

    bool play(Motion motion) override;
    void SetFishDead() override { setStatus(FishSpace::FishStatus::SwumOut); }
    void free() override;
    int getFishZOrder() const override { return Fish_QX_Sprite::getFishZOrder() + 1000; }
    void setFlipX(bool) override {}

private:
    std::optional<float> fixedHeading() const override;
    engine::Point shadowOffset() const override { return {0, -30}; }
    void pathFailed() override { errorFish(); }
};
