/*
 * Wires a picture button to its screen by tag: a tap reaches the node overload of QX_callbackBt,
 * which clicks and hands the tag on to the int overload that subclasses fill in.
 */
#include "foundation/ui/ViewLayer.h"

#include "engine/scene/Menu.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/ui/Game_QX_Tools.h"
#include "foundation/ui/TouchPriority.h"

using namespace engine;

void ViewLayer::alertMessage(std::string_view text) {
    Pop_QX_Dialog::QX_createSimpleMsg(text);
}

Menu* ViewLayer::QX_CustomButton(std::string_view picture, Point position, int tag) {
    // Weak, so that a button which outlives this layer calls nothing.
    const auto dispatch = [self = WeakRef(this)](MenuItem* item) {
        if (self) self->QX_callbackBt(item);
    };
    return Game_QX_Tools::Button(picture, position, dispatch, tag);
}

void ViewLayer::QX_callbackBt(Node* sender) {
    Sound_QX_Helper::sharedEngine()->playClick();
    QX_callbackBt(sender->tag());
}

void ViewLayer::registerWithTouchDispatcher() {
    Input::addTouchHandler(this, TouchPriority::kScreen, false);
}
