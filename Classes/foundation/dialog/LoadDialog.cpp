/*
 * Puts up a wait layer on the running scene in place of any already there. The constructor only
 * stores what it is given; the veil, wheel, text and time-out are set up on entering, which has
 * happened by the time create() returns.
 */
#include "foundation/dialog/LoadDialog.h"

#include "engine/Engine.h"
#include "foundation/dialog/OpenDialog.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/ui/TouchPriority.h"
#include "lobby/scene/GameScene.h"

using namespace engine;

namespace {

constexpr int kZOrder = 10000;
constexpr int kBackgroundTag = 10;
constexpr uint8_t kVeilOpacity = 80;
constexpr float kTextMargin = 60;

}  // namespace

LoadDialog* LoadDialog::create(std::string_view text, int timeOutSeconds) {
    // openDialog() does not look for an earlier one, so without this a second call would stack two
    // layers.
    removeLoadLayer();
    return openDialog<LoadDialog>(text, timeOutSeconds);
}

void LoadDialog::removeLoadLayer() {
    if (!runningScene()) return;
    for (LoadDialog* layer : runningScene()->childrenOfType<LoadDialog>()) layer->removeFromParent();
}

// The cast gives GameLayer null when the running scene is not a GameScene. The text comes in as
// GBK and is held as UTF-8.
LoadDialog::LoadDialog(std::string_view text, int timeOutSeconds)
    : GameLayer(dynamic_cast<GameScene*>(runningScene())),
      m_text(GbkToUtf8::ConvertGBKToUtf8(text)),
      m_timeOutSeconds(timeOutSeconds) {}

void LoadDialog::onEnter() {
    GameLayer::onEnter();
    setZOrder(kZOrder);
    addChild(ColorLayer::create(kBlack, kVeilOpacity));
    if (!m_text.empty()) {
        const Node* background = addAt(Sprite::create("AlertSmallBG.png"), kScreenCentre, 0, kBackgroundTag);
        Label* label = addAt(Label::create(m_text, 24), {568, 270});
        label->setTextColor({14, 113, 146});
        // The label wraps inside the background: one 400 wide leaves 340 for text.
        label->setMaxWidth(background->size().width - kTextMargin);
    }
    addAt(Sprite::create("waiting.png"), {568, 340})->runAction(act::forever(act::rotateBy(0.1f, 45)));

    setTouchEnabled(true);
    // With 0 no action is run, and the layer stays until removeLoadLayer() or its parent takes it
    // away.
    if (m_timeOutSeconds != 0) runAction(act::sequence({act::delay(m_timeOutSeconds), act::removeSelf()}));
}

void LoadDialog::registerWithTouchDispatcher() {
    Input::addTouchHandler(this, TouchPriority::kLoading, true);
}
