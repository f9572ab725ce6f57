// The base of everything in a layout. A widget is anchored at its centre (panels and scroll views at their bottom left
// corner), and its children stand relative to that anchor. It takes touches only under a TouchGroup.
//
// Four separate states: visible (drawn), enabled (it and all below it may take touches), touchable (it takes touches
// itself) and bright (false gives the spent look). A widget that is only hidden still takes touches where no visible
// one does; one at scale 0, or under a hidden parent, does not.
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Node.h"

namespace engine {

// Ended means that the finger was lifted inside the widget.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    using TouchListener = std::function<void(Widget*, TouchPhase)>;

    static Widget* create() { return make<Widget>(); }
    Widget();

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setTouchable(bool touchable) { m_touchable = touchable; }
    bool isTouchable() const { return m_touchable; }
    virtual void setBright(bool bright) { m_bright = bright; }
    bool isBright() const { return m_bright; }
    // Visible and enabled, or neither.
    void setShown(bool shown);
    // Bright and touchable, or neither.
    void setAvailable(bool available);

    void setTouchListener(TouchListener listener) { m_touchListener = std::move(listener); }
    // The touch that the listener is being told about.
    const Touch& touch() const { return m_touch; }
    bool isPressed() const { return m_pressed; }

    // A copy with copies of all the widgets below it, listeners included. Plain nodes are left out.
    Widget* clone() const;
    template <typename T>
    T* cloneAs() const {
        return dynamic_cast<T*>(clone());
    }

    // The widget, this one or below it, that a touch there would go to.
    Widget* widgetAt(Point world);
    // From the touch group. Scroll views above the widget see the touch first, and may take it over.
    void handleTouch(TouchPhase phase, const Touch& touch);

protected:
    // A childless widget of the same class and state.
    virtual Widget* makeCopy() const { return make<Widget>(); }
    virtual void copyChildrenTo(Widget& copy) const;
    virtual bool clipsChildren() const { return false; }
    virtual void setPressed(bool pressed) { m_pressed = pressed; }
    // Called on a tap, before the listener.
    virtual void tapped() {}
    // Sees the touches of this widget and all below it; true while it is using one for itself.
    virtual bool interceptTouch(TouchPhase, const Touch&) { return false; }

private:
    TouchListener m_touchListener;
    Touch m_touch;
    bool m_enabled = true;
    bool m_touchable = false;
    bool m_bright = true;
    bool m_pressed = false;
    bool m_touchTakenOver = false;
};

}  // namespace engine
