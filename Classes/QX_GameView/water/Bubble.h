// Bubbles that rise from the bottom of the screen for ever.
#pragma once

#include "foundation/ui/SubLayer.h"

class Bubble : public SubLayer {
public:
    // It joins the parent.
    static Bubble* create(Node* parent) { return engine::make<Bubble>(parent); }
    using SubLayer::SubLayer;

    void onEnter() override;
};
