/*
 * Reaches score labels through the NumberScroll that addLabelAtlas hangs on each, looked up afresh
 * by kind below the running scene, so nothing here has to follow screen changes. Updates set a
 * scroll's end value and start it; the scroll's next update redraws the label. Each celebration
 * lives in a holder node of its own, while flights of icons gather under one shared node.
 */
#include "QX_GameView/base/GameScoreProxy.h"

#include <bit>

#include "QX_GameView/base/NumberScroll.h"
#include "QX_GameView/coins/GoldSimple_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/TextUtils.h"

using namespace engine;

namespace {

constexpr int kBurstZOrder = 3000;
constexpr float kBurstSeconds = 2.5f;
constexpr float kAddDelay = 0.05f;
constexpr int kFlightsTag = 6942;
constexpr int kFlightsZOrder = 10000;

// Holds one celebration, and whom to tell when it is over.
struct NodeCallbackFunction : Node {
    void QX_flyFinish() {
        // A null owner means that it has gone or that stopCallback cut it off; the holder is
        // removed either way.
        if (owner && onFinish) onFinish();
        removeFromParent();
    }

    WeakRef<Object> owner;
    std::function<void()> onFinish;
};

std::vector<NumberScroll*> boundScrolls(emType kind) {
    return NumberScroll::boundBelow(runningScene(), kind);
}

// Needs a running scene. forFlyScore meets this because without one it finds no scrolls to fly to.
Node* flightsNode() {
    Node* flights = runningScene()->childByTag(kFlightsTag);
    return flights ? flights : runningScene()->addAt(Node::create(), {}, kFlightsZOrder, kFlightsTag);
}

}  // namespace

GameScoreProxy* GameScoreProxy::share() {
    static GameScoreProxy proxy;
    return &proxy;
}

void GameScoreProxy::addLabelAtlas(emType kind, DigitLabel* label, float seconds) {
    const int64_t shown = leadingNumber(label->text());
    NumberScroll::create(label, shown, shown, seconds)->setKind(kind);
}

void GameScoreProxy::updateScore(emType kind, int64_t value) {
    for (NumberScroll* scroll : boundScrolls(kind)) {
        scroll->reInit(value);
        scroll->run();
    }
}

void GameScoreProxy::addScore(emType kind, int64_t delta) {
    for (NumberScroll* scroll : boundScrolls(kind)) {
        // Counts from the end value, not from the number on display, so gains within one frame add
        // up: at 100, adding 20 and then 30 heads for 150 before the label has redrawn.
        scroll->reInit(scroll->getEndScore() + delta);
        scroll->run();
    }
}

int64_t GameScoreProxy::QX_getScore(emType kind) const {
    const std::vector<NumberScroll*> scrolls = boundScrolls(kind);
    return scrolls.empty() ? 0 : scrolls.back()->getEndScore();
}

void GameScoreProxy::QX_flyScore(emType kind, int64_t score, bool addToLabels, Object* owner,
                                 std::function<void()> onFinish, bool silent) {
    if (score <= 0 || !runningScene()) {
        addScore(kind, score);
        if (onFinish) onFinish();
        return;
    }

    auto* holder = runningScene()->addAt(make<NodeCallbackFunction>(), kScreenCentre, kBurstZOrder);
    // Without an owner the holder stands in for it, since QX_flyFinish takes a null owner as a
    // cancelled callback.
    holder->owner = owner ? owner : holder;
    holder->onFinish = std::move(onFinish);
    if (!silent)
        holder->addChild(ParticleSystem::create(kind == emType::Pearls ? "baobaoshi.plist" : "baojinbi.plist"));
    if (addToLabels) holder->after(kAddDelay, [this, kind, score] { addScore(kind, score); });
    holder->scheduleOnce(&NodeCallbackFunction::QX_flyFinish, kBurstSeconds);
    playSound(SoundId::kCoins);
}

// Clears only the owner: the burst plays on, and a pending addition to the labels still happens.
void GameScoreProxy::stopCallback(const Object* owner) {
    if (!runningScene()) return;
    for (auto* holder : runningScene()->childrenOfType<NodeCallbackFunction>()) {
        if (holder->owner == owner) holder->owner = nullptr;
    }
}

void GameScoreProxy::forFlyScore(emType kind, int64_t score, Point from, Object* owner,
                                 const std::function<void()>& onFinish) {
    // One more icon for each doubling of the score.
    const int count = score > 1 ? std::bit_width(static_cast<uint64_t>(score - 1)) : 0;
    // With no label bound to the kind no flight starts, and `onFinish` is not called.
    for (const NumberScroll* scroll : boundScrolls(kind)) {
        GoldSimple_QX_Layer* flight = GoldSimple_QX_Layer::create();
        if (kind == emType::Pearls) {
            flight->initPearl(count, from, scroll->worldPosition());
        } else {
            flight->initGold(count, from, scroll->worldPosition());
        }
        flight->setCallFunc(owner, onFinish);
        flightsNode()->addChild(flight);
    }
}
