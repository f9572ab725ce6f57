// A chain of light that holds a fish, drags it close and then fades away.
#pragma once

#include "foundation/ui/SubLayer.h"

class Fish_QX_Sprite;
namespace engine {
class Sprite;
}

class Light_QX_Chain : public SubLayer {
public:
    // It joins the parent.
    static Light_QX_Chain* create(Node* parent) { return engine::make<Light_QX_Chain>(parent); }
    using SubLayer::SubLayer;

    // After the delay the fish is dragged to `length` from the point; with a length of 0, to above the middle of the
    // bottom edge. Without a fish the chain lets go.
    void setBindFish(Fish_QX_Sprite* fish, float delay, engine::Point point, float length);
    Fish_QX_Sprite* getFish() const { return m_fish; }

private:
    void update();
    void dragFish();
    void scaleEndPoint(engine::Point end);
    void moveFinish();

    engine::WeakRef<Fish_QX_Sprite> m_fish;
    engine::Sprite* m_light = nullptr;
    engine::Point m_start{offCenterX(0), offBottom(60)};
    float m_length = 0;
};
