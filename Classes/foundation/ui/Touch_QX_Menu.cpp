#include "foundation/ui/Touch_QX_Menu.h"

#include "foundation/geometry/Vector_QX_Helper.h"

using namespace engine;

namespace {

// How far a finger may stray, on either axis, and still be pressing.
constexpr float kPressReach = 10;

}  // namespace

Touch_QX_Menu* Touch_QX_Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = make<Touch_QX_Menu>();
    menu->setSwallowsTouches(false);
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

void Touch_QX_Menu::touchMoved(const Touch& touch) {
    const bool pressing = Vector_QX_Helper::off(touch.location.x, touch.start.x, kPressReach) &&
                          Vector_QX_Helper::off(touch.location.y, touch.start.y, kPressReach);
    select(pressing ? itemAt(touch.location) : nullptr);
}
