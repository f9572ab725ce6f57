/*
 * Launches one coin and one pearl per tick while any are left, and counts its children to know
 * what is still in the air. The first landing adds the score, and the last one calls the listeners
 * and removes the layer. Counts, score and callbacks should be set before it enters the scene.
 */
#include "QX_GameView/coins/GoldSimple_QX_Layer.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/coins/CoinFlight.h"
#include "engine/scene/Sprite.h"
#include "model/common/Draw.h"

using namespace engine;

void GoldSimple_QX_Layer::initGold(int count, Point from, Point to) {
    m_coins = {count, from, to};
    // The later of the two init calls decides which counter receives the pending score.
    m_countsPearls = false;
}

void GoldSimple_QX_Layer::initPearl(int count, Point from, Point to) {
    m_pearls = {count, from, to};
    m_countsPearls = true;
}

void GoldSimple_QX_Layer::setCallFunc(Object* owner, std::function<void()> onFinish) {
    // Without an owner the layer stands in for it, so the check at the end passes.
    m_owner = owner ? owner : this;
    m_onFinish = std::move(onFinish);
}

void GoldSimple_QX_Layer::onEnter() {
    Node::onEnter();
    schedule(&GoldSimple_QX_Layer::updateGold, 0.08f);
}

void GoldSimple_QX_Layer::updateGold() {
    if (m_coins.left > 0) {
        const int sideways = drawFrom(-9, 10);
        // The fall is the exact reverse of the hop, so a coin is back at its start before it heads
        // for the counter.
        const Point hop(sideways, drawFrom(110, 120));
        launch(m_coins, "AniGold", hop, -hop);
    }
    if (m_pearls.left > 0) launch(m_pearls, "AniGem", {10, 110}, {10, -90});
    // Also ends a stream whose counts were 0 from the start.
    finishWhenDone();
}

void GoldSimple_QX_Layer::launch(Stream& stream, const char* animation, Point hop, Point fall) {
    --stream.left;
    Node* icon = addAt(Sprite::create(), stream.from);
    icon->runAction(act::forever(act::animate(animation)));
    icon->runAction(act::sequence({CoinFlight::hop(hop, fall), CoinFlight::toCounter(stream.from, stream.to),
                                   act::call([this, icon] { QX_flyFinish(icon); })}));
}

void GoldSimple_QX_Layer::QX_flyFinish(Node* icon) {
    // Taken out first, so that the child count below no longer includes it.
    icon->removeFromParent();
    // True only once, so the whole score is added at the first landing.
    if (!std::exchange(m_landed, true)) {
        if (m_listener.firstLanded) m_listener.firstLanded();
        if (m_pendingScore != 0) {
            GameScoreProxy::share()->addScore(m_countsPearls ? emType::Pearls : emType::Coins, m_pendingScore);
        }
    }
    finishWhenDone();
}

void GoldSimple_QX_Layer::finishWhenDone() {
    if (m_coins.left > 0 || m_pearls.left > 0 || childCount() > 0) return;
    if (m_listener.lastLanded) m_listener.lastLanded();
    if (m_owner && m_onFinish) m_onFinish();
    removeFromParent();
}
