// A menu of three buttons (settings, help, leave) that rises from an icon. Their taps go to the layer that it is on.
#pragma once

#include "engine/core/Geometry.h"

class ViewLayer;

class Menu_QX_Controller {
public:
    // Adds the icon. The layer owns this object.
    void setUILayer(ViewLayer* layer, engine::Point point);
    // Opens or closes the menu, unless it is moving.
    void showMenu();

private:
    ViewLayer* m_layer = nullptr;
    engine::Point m_basePoint;
    bool m_open = false;
    bool m_busy = false;
};
