/*
 * Takes the dialogs' z-order and touch priority on entering, and swallows touches with or without
 * the veil and wheel, which AddWait() adds anew at each call.
 */
#include "foundation/dialog/NoTouch_QX_Layer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/ui/TouchPriority.h"

using namespace engine;

void NoTouch_QX_Layer::AddWait() {
    addChild(ColorLayer::create({50, 50, 50}, 100));
    addAt(Sprite::create("waiting.png"), {568, 340})->runAction(act::forever(act::rotateBy(1, 100)));
}

void NoTouch_QX_Layer::onEnter() {
    Layer::onEnter();
    setZOrder(DialogBase::kZOrder);
    setTouchPriority(TouchPriority::kDialog);
    setTouchEnabled(true);
}
