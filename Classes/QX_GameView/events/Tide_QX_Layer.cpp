#include "QX_GameView/events/Tide_QX_Layer.h"

#include "engine/Engine.h"
#include "server/protocol/Fish_QX_Callback.h"

using namespace engine;

namespace {

constexpr float kRunUp = kDesignSize.width / 5;  // The wave starts and ends this far off the screen.
constexpr float kSweepSeconds = 2.8f;
constexpr float kFrontOffset = 50;

}  // namespace

void Tide_QX_Layer::move() {
    if (m_wave) return;
    m_wave = addAt(Node::create(), {offRight(kRunUp), offCenterY(0)});
    // Two waves on top of each other leave no gap in the foam.
    for (int wave = 0; wave < 2; ++wave) m_wave->addChild(ParticleSystem::create("Tide.plist"));
    m_wave->runAction(act::sequence(
        {act::moveTo(kSweepSeconds, {offLeft(-kRunUp), offCenterY(0)}), act::call([this] { moveFinish(); })}));
}

Point Tide_QX_Layer::getTidePosition() const {
    return m_wave ? m_wave->position() + Point(kFrontOffset, 0) : Point{};
}

void Tide_QX_Layer::moveFinish() {
    if (m_callback) m_callback->tideOver();
    removeFromParent();
}
