// A menu for scrolling lists: it lets the list see the touch too, and a finger that drags presses nothing.
#pragma once

#include "engine/scene/Menu.h"

class Touch_QX_Menu : public engine::Menu {
public:
    static Touch_QX_Menu* create(const std::vector<engine::MenuItem*>& items = {});

    void touchMoved(const engine::Touch& touch) override;
};
