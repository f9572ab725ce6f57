// A menu that lets touches through to a list behind it, yet keeps its item pressed while the finger moves on it.
#pragma once

#include "foundation/ui/Touch_QX_Menu.h"

class SceneMenu : public Touch_QX_Menu {
public:
    SceneMenu() { setSwallowsTouches(false); }

    // A disabled menu lets go of its item and activates nothing.
    void setEnabled(bool enabled) {
        m_enabled = enabled;
        select(nullptr);
    }

    void touchMoved(const engine::Touch& touch) override { Menu::touchMoved(touch); }
    void touchEnded(const engine::Touch& touch) override {
        m_enabled ? Menu::touchEnded(touch) : touchCancelled(touch);
    }

private:
    bool m_enabled = true;
};
