/*
 * Sends a projectile in a straight line from its start to the border point along its angle, then
 * removes it; leaving the scene is what posts "removeSkill".
 */
#include "QX_GameView/hud/skills/Skill_QX_Sprite.h"

#include "engine/actions/Actions.h"
#include "foundation/geometry/Vector_QX_Helper.h"
#include "foundation/notify/Notification_QX_Center.h"

using namespace engine;

namespace {

constexpr float kSpeed = 100;

}  // namespace

Skill_QX_Sprite* Skill_QX_Sprite::createWithSpriteFrameName(std::string_view picture) {
    auto* sprite = make<Skill_QX_Sprite>();
    sprite->setPicture(picture);
    return sprite;
}

void Skill_QX_Sprite::shoot(Point from, float angle, float delay) {
    const Point edge = Vector_QX_Helper::GetBorderPoint(from, Vector_QX_Helper::normalizeAngle(angle));
    setPosition(from);
    setRotation(toDegrees(angle));
    runAction(act::forever(act::rotateBy(0.5f, 360)));
    // Flight time follows from the distance, so speed is the same in all directions: 450 points
    // take 4.5 seconds after the delay.
    runAction(act::sequence({act::delay(delay), act::moveTo(from.distanceTo(edge) / kSpeed, edge), act::removeSelf()}));
}

void Skill_QX_Sprite::onExit() {
    postNotification("removeSkill", this);
    Sprite::onExit();
}
