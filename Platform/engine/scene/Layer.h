// A screen-sized node that can take touches and the back key. It is placed by its bottom left corner and scales
// and turns about its centre.
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();

    // A layer is registered while it runs with touch enabled. Changing the priority or the swallowing registers it
    // anew.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int touchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // By default with the layer's own priority (0) and swallowing (on). Overrides call Input::addTouchHandler.
    virtual void registerWithTouchDispatcher();
    // True claims the touch: the layer then hears the rest of it.
    virtual bool touchBegan(const Touch&) { return false; }
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}
    virtual void keyBackClicked() {}

protected:
    void runningChanged() override;

private:
    void refreshTouchHandler();

    int m_touchPriority = 0;
    bool m_touchEnabled = false;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

// A layer filled with its colour. Its tint does not pass to its children.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color color, uint8_t opacity, Size size = kDesignSize);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace engine
