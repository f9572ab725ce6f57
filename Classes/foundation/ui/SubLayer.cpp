/*
 * Adds to ViewLayer what overlays need: buttons that go before their own layer, fades, and a timed
 * removal.
 */
#include "foundation/ui/SubLayer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "foundation/ui/WidgetTools.h"

using namespace engine;

Menu* SubLayer::QX_CustomButton(std::string_view picture, Point position, int tag) {
    Menu* button = ViewLayer::QX_CustomButton(picture, position, tag);
    // Lower runs first, so on a layer at -128 the button gets -129. The priority is read once, and
    // a later change of the layer's does not reach the button.
    button->setTouchPriority(touchPriority() - 1);
    return button;
}

void SubLayer::fadeIn(Node* node, float seconds) {
    ui::fadeIn(node, seconds);
}

void SubLayer::fadeOut(Node* node, float seconds) {
    ui::fadeOut(node, seconds);
}

void SubLayer::delayRemove(float seconds) {
    runAction(act::sequence({act::delay(seconds), act::removeSelf()}));
}
