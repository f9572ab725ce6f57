// The net of sunlight that plays over a table.
#pragma once

#include "QX_GameView/base/BaseView_QX_Layer.h"

class Ripple_QX_Layer : public BaseView_QX_Layer {
public:
    static Ripple_QX_Layer* create(GameScene* scene) { return engine::make<Ripple_QX_Layer>(scene); }
    using BaseView_QX_Layer::BaseView_QX_Layer;

    void onEnter() override;

private:
    void addWaveFrame(engine::Point centre);
};
