/*
 * Puts the touch effect above the screen when the scene is entered, and clears message boxes on
 * request.
 */
#include "lobby/scene/GameScene.h"

#include "foundation/Trace.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/ui/TouchEffect_QX_Layer.h"

namespace {

constexpr int kTouchEffectZOrder = 9999999;

}  // namespace

void GameScene::onEnter() {
    Scene::onEnter();
    // createScreen adds the screen before the scene is entered, so the first child is the screen.
    if (!children().empty()) trace("screen ", children().front()->className());
    addChild(TouchEffect_QX_Layer::create(), kTouchEffectZOrder);
}

void GameScene::RemoveAlertMessageLayer(bool animated) {
    for (Pop_QX_Dialog* box : childrenOfType<Pop_QX_Dialog>()) {
        if (animated) {
            box->close();
        } else {
            box->removeFromParent();
        }
    }
}
