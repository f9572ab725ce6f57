// Base of the overlays of a screen (skill buttons, tips, the lock-on, the login view).
// It joins its parent when it is constructed, and enters when its creator calls enter() or else when the frame ends.
#pragma once

#include "foundation/ui/ViewLayer.h"

class SubLayer : public ViewLayer {
public:
    explicit SubLayer(Node* parent) { joinParent(parent); }

    // The button takes its touches just before this layer's own priority.
    engine::Menu* QX_CustomButton(std::string_view picture, engine::Point position, int tag) override;

    // Fade everything below the node.
    virtual void fadeIn(Node* node, float seconds);
    virtual void fadeOut(Node* node, float seconds);

    virtual void delayRemove(float seconds);
};
