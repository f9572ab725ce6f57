// The layer that gives touches to the widgets below it. It swallows those that hit one, at its touch priority.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/widgets/Widget.h"

namespace engine {

class TouchGroup : public Layer {
public:
    static TouchGroup* create() { return make<TouchGroup>(); }
    TouchGroup() { setTouchEnabled(true); }

    // The widget under the finger, while a touch lasts.
    Widget* touchedWidget() const { return m_touched; }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    void finishTouch(TouchPhase phase, const Touch& touch);

    WeakRef<Widget> m_touched;
};

}  // namespace engine
