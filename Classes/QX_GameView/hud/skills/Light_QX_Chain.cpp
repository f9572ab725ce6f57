/*
 * While the chain lives, update stretches the light from m_start to the fish. After the delay
 * dragFish pulls the fish in, and moveFinish ends the chain when the drag is over. The fish is
 * held weakly, so it may vanish at any point.
 */
#include "QX_GameView/hud/skills/Light_QX_Chain.h"

#include "QX_GameView/sprites/Fish_QX_Sprite.h"
#include "engine/Engine.h"
#include "foundation/ui/Game_QX_Tools.h"

using namespace engine;

namespace {

constexpr Point kStraightUp{0, 230};
constexpr float kDragSpeed = 400;

}  // namespace

void Light_QX_Chain::setBindFish(Fish_QX_Sprite* fish, float delay, Point point, float length) {
    m_fish = fish;
    if (!fish) return moveFinish();
    // With a length of 0 the point is ignored and the chain starts at the bottom edge.
    if (length > 0) m_start = point;
    m_length = length;
    schedule(&Light_QX_Chain::update);
    runAction(act::sequence({act::delay(delay), act::call([this] { dragFish(); })}));
}

void Light_QX_Chain::update() {
    if (m_fish) scaleEndPoint(m_fish->position());
}

void Light_QX_Chain::dragFish() {
    if (!m_fish) return moveFinish();
    m_fish->pauseSwimming(true, true);
    m_fish->setOpacity(200);
    m_fish->runAction(act::tintTo(0.5f, {0, 0, 255}));

    // The fish's scaled width is added to the length: 100 with a fish 80 wide at scale 0.5 gives
    // 140.
    const float reach = m_length + width(m_fish, true) * m_fish->scaleX();
    const Point target = m_start + (m_length > 0 ? (m_fish->position() - m_start).normalized() * reach : kStraightUp);
    const float seconds = m_fish->position().distanceTo(target) / kDragSpeed;
    m_fish->runAction(act::moveTo(seconds, target));
    runAction(act::sequence({act::delay(seconds), act::call([this] { moveFinish(); })}));
}

void Light_QX_Chain::scaleEndPoint(Point end) {
    if (!m_light) {
        const Animation* flicker = Pictures::animation("LockLight");
        m_light = addAt(Sprite::create(), m_start);
        m_light->setAnchor({0.5f, 0});
        Game_QX_Tools::SetDisplayFrame(m_light, flicker, true);
        m_light->runAction(act::forever(act::animate(flicker)));
    }
    const Point way = end - m_start;
    const float stretch = way.length() / std::max(height(m_light), 1.0f);
    // With x before y the angle is measured clockwise from straight up, the way the picture
    // points: a fish directly to the right gives 90 degrees.
    m_light->setRotation(toDegrees(std::atan2(way.x, way.y)));
    // A light shorter than its picture gets thinner too, but a longer one keeps its width.
    m_light->setScaleXY(std::min(stretch, 1.0f), stretch);
}

void Light_QX_Chain::moveFinish() {
    stopAllActions();
    runAction(act::sequence({m_light ? act::fadeOut(0.5f) : nullptr, act::removeSelf()}));
}
