#include "foundation/dialog/DialogBase.h"

#include <algorithm>

#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/actions/Actions.h"
#include "foundation/Trace.h"

using namespace engine;

namespace {

constexpr float kSmallScale = 0.3f;
constexpr float kPopSeconds = 0.3f;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kShadowSeconds = 0.15f;
constexpr uint8_t kShadowOpacity = 150;
constexpr int kPopInActionTag = 39035;

}  // namespace

DialogBase::DialogBase() {
    // The dialog registers before anything in it does, so its own widgets come first.
    setTouchEnabled(true);
}

void DialogBase::onEnter() {
    LayoutLayer::onEnter();
    trace("dialog ", className());
    setZOrder(kZOrder);
    postNotification("onShowGaussian");
}

void DialogBase::onExit() {
    trace("dialog gone ", className());
    removeShadow();
    LayoutLayer::onExit();
    GameScoreProxy::share()->stopCallback(this);
    postNotification("onRemoveGaussian");
}

void DialogBase::setZOrder(int zOrder) {
    if (m_shadow && parent()) {
        // Over another dialog of this z-order the shadow joins both there, so that it dims the lower one too.
        const bool stacked = std::ranges::any_of(parent()->childrenOfType<DialogBase>(), [&](const DialogBase* other) {
            return other != this && other->zOrder() == zOrder;
        });
        m_shadow->setZOrder(stacked ? zOrder : zOrder - 1);
    }
    LayoutLayer::setZOrder(zOrder);
}

void DialogBase::QX_display(bool shadow) {
    if (shadow) addShadow();
    popIn(kSmallScale, 1, kPopSeconds);
}

void DialogBase::popIn(float fromScale, float toScale, float seconds) {
    stopAction(kPopInActionTag);
    setScale(fromScale);
    runAction(act::scaleTo(seconds, toScale, ease::backOut), kPopInActionTag);
    fadeIn(this, kFadeInSeconds);
}

// A closing dialog's widgets take no more touches, but the dialog goes on taking them itself until it is gone, so
// that a quick second tap on its close button does not reach what lies behind it (a shot, at the table).
bool DialogBase::beginClosing() {
    for (Node* child : children()) stopAllNodeTouch(child);
    stopAction(kPopInActionTag);
    return !std::exchange(m_closing, true);
}

void DialogBase::destroy() {
    if (!beginClosing()) return;
    fadeOut(this, kPopSeconds);
    if (m_shadow) ui::fade(m_shadow, kPopSeconds, true);
    runAction(act::sequence({act::scaleTo(kPopSeconds, kSmallScale, ease::backIn), act::removeSelf()}));
}

void DialogBase::addShadow() {
    if (!parent() || m_shadow) return;
    m_shadow = parent()->addAt(ColorLayer::create(kBlack, 0), parent()->toLocal({}), zOrder() - 1, kShadowTag);
    setZOrder(zOrder());
    m_shadow->runAction(act::fadeTo(kShadowSeconds, kShadowOpacity));
}

void DialogBase::removeShadow() {
    if (m_shadow) m_shadow->removeFromParent();
    m_shadow = nullptr;
}

void DialogBase::breakOut(Node* node, float seconds) {
    for (Node* child : node->children()) {
        const float scale = child->scale();
        child->setScale(scale * kSmallScale);
        child->runAction(act::scaleTo(seconds, scale, ease::backOut));
    }
}
