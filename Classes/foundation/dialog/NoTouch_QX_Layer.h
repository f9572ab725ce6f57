// A transparent layer that swallows every touch. Its creator adds it where input must wait, and removes it later.
#pragma once

#include "engine/scene/Layer.h"

class NoTouch_QX_Layer : public engine::Layer {
public:
    static NoTouch_QX_Layer* create() { return engine::make<NoTouch_QX_Layer>(); }

    // Shows a grey veil and a turning wheel.
    void AddWait();

    void onEnter() override;
    bool touchBegan(const engine::Touch&) override { return true; }
};
