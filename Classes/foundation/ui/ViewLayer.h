// What screens (GameLayer) and their overlays (SubLayer) share: positions on the screen, buttons that are dispatched by
// tag, and touches that pass on to the layers behind.
#pragma once

#include <string_view>

#include "foundation/ui/ObservingLayer.h"

namespace engine {
class Menu;
}

class ViewLayer : public ObservingLayer {
public:
    static constexpr float top() { return engine::kScreen.top(); }
    static constexpr float bottom() { return engine::kScreen.y; }
    static constexpr float left() { return engine::kScreen.x; }
    static constexpr float right() { return engine::kScreen.right(); }
    static constexpr float offTop(float offset) { return top() + offset; }
    static constexpr float offBottom(float offset) { return bottom() + offset; }
    static constexpr float offLeft(float offset) { return left() + offset; }
    static constexpr float offRight(float offset) { return right() + offset; }
    static constexpr float offCenterX(float offset) { return engine::kScreenCentre.x + offset; }
    static constexpr float offCenterY(float offset) { return engine::kScreenCentre.y + offset; }
    static float width(const Node* node, bool half = false) { return node->size().width / (half ? 2 : 1); }
    static float height(const Node* node, bool half = false) { return node->size().height / (half ? 2 : 1); }

    // Shows a toast.
    static void alertMessage(std::string_view text);

    // A one-item menu for the caller to add. A tap clicks and calls QX_callbackBt with the tag.
    virtual engine::Menu* QX_CustomButton(std::string_view picture, engine::Point position, int tag);
    virtual void QX_callbackBt(Node* sender);
    virtual void QX_callbackBt(int /*tag*/) {}

    void registerWithTouchDispatcher() override;
};
