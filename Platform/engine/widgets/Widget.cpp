/*
 * Finds the widget that a touch goes to, delivers the touch, and clones widget trees. TouchGroup
 * picks a widget when the touch begins and sends that one the rest of it, wherever the finger
 * goes. handleTouch() first offers each phase to the widget and its ancestors, and the listener
 * hears Cancelled if one of them takes the touch over.
 */
#include "engine/widgets/Widget.h"

#include "engine/widgets/TouchGroup.h"

namespace engine {
namespace {

// Later children are tried first. A hidden hit is only remembered, and used if no visible one
// turns up; plain nodes are passed over with all below them.
Widget* topmostWidget(const Node& parent, Point world) {
    Widget* hidden = nullptr;
    const std::vector<Node*> children = parent.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* widget = dynamic_cast<Widget*>(*child);
        Widget* hit = widget ? widget->widgetAt(world) : nullptr;
        if (hit && hit->isVisible()) return hit;
        if (!hidden) hidden = hit;
    }
    return hidden;
}

}  // namespace

Widget::Widget() {
    setOrigin(Origin::Anchor);
    setAnchor({0.5f, 0.5f});
}

void Widget::setShown(bool shown) {
    setVisible(shown);
    setEnabled(shown);
}

void Widget::setAvailable(bool available) {
    setBright(available);
    setTouchable(available);
}

Widget* Widget::clone() const {
    Widget* copy = makeCopy();
    copy->copyNodeState(*this);
    copy->m_touchListener = m_touchListener;
    copy->m_enabled = m_enabled;
    copy->m_touchable = m_touchable;
    copy->m_bright = m_bright;
    copyChildrenTo(*copy);
    return copy;
}

void Widget::copyChildrenTo(Widget& copy) const {
    for (const Widget* child : childrenOfType<Widget>()) copy.addChild(child->clone());
}

Widget* Widget::widgetAt(Point world) {
    if (!m_enabled) return nullptr;
    const bool inside = containsWorldPoint(world);
    // Children come before the widget itself, and may be hit outside its bounds unless it clips
    // them.
    if (isVisible() && (inside || !clipsChildren())) {
        if (Widget* child = topmostWidget(*this, world)) return child;
    }
    return m_touchable && inside ? this : nullptr;
}

void Widget::handleTouch(TouchPhase phase, const Touch& touch) {
    // Keeps the widget alive to the end of the call, even if its listener removes it.
    const Ref<Widget> self = this;
    m_touch = touch;
    if (phase == TouchPhase::Began) m_touchTakenOver = false;
    bool intercepted = false;
    for (Widget* widget = this; widget && !intercepted; widget = dynamic_cast<Widget*>(widget->parent())) {
        intercepted = widget->interceptTouch(phase, touch);
    }
    // exchange() returns the old value: the phase in which the touch is taken over goes on, to be
    // reported as Cancelled, and later ones stop here.
    if (std::exchange(m_touchTakenOver, m_touchTakenOver || intercepted)) return;

    const bool inside = m_enabled && m_touchable && containsWorldPoint(touch.location);
    if (intercepted || (phase == TouchPhase::Ended && !inside)) phase = TouchPhase::Cancelled;
    setPressed(inside && (phase == TouchPhase::Began || phase == TouchPhase::Moved));
    if (phase == TouchPhase::Ended) tapped();
    // A copy, since the listener may replace itself.
    if (const TouchListener listener = m_touchListener) listener(this, phase);
}

bool TouchGroup::touchBegan(const Touch& touch) {
    Widget* widget = isShowing() ? topmostWidget(*this, touch.location) : nullptr;
    m_touched = widget;
    if (widget) widget->handleTouch(TouchPhase::Began, touch);
    return widget != nullptr;
}

void TouchGroup::touchMoved(const Touch& touch) {
    if (m_touched) m_touched->handleTouch(TouchPhase::Moved, touch);
}

void TouchGroup::touchEnded(const Touch& touch) {
    finishTouch(TouchPhase::Ended, touch);
}

void TouchGroup::touchCancelled(const Touch& touch) {
    finishTouch(TouchPhase::Cancelled, touch);
}

void TouchGroup::finishTouch(TouchPhase phase, const Touch& touch) {
    // Cleared first, so touchedWidget() is already null in the listener. A widget that is no
    // longer running hears no end.
    Widget* widget = std::exchange(m_touched, nullptr);
    if (widget && widget->isRunning()) widget->handleTouch(phase, touch);
}

}  // namespace engine
