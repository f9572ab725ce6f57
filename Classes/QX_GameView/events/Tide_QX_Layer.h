// The wave that ends a stage. It sweeps from right to left, tells the table when it is through, and removes itself.
#pragma once

#include "QX_GameView/base/BaseView_QX_Layer.h"

class Fish_QX_Callback;

class Tide_QX_Layer : public BaseView_QX_Layer {
public:
    static Tide_QX_Layer* create(GameScene* scene) { return engine::make<Tide_QX_Layer>(scene); }
    using BaseView_QX_Layer::BaseView_QX_Layer;

    void setCallback(Fish_QX_Callback* callback) { m_callback = callback; }
    void move();
    // The wave's front; the origin before it has started.
    engine::Point getTidePosition() const;

private:
    void moveFinish();

    Fish_QX_Callback* m_callback = nullptr;
    Node* m_wave = nullptr;
};
