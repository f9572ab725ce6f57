/*
 * Arms on "readyUseSkill", turns the next touch into one request through the callback, and builds
 * the fan when createSkill() is called. Live projectiles stand in a list of plain pointers that
 * serves score lookups by id; each leaves it through the "removeSkill" that it posts in onExit().
 */
#include "QX_GameView/hud/skills/NewSkill_QX_Layer.h"

#include "QX_GameView/hud/skills/Skill_QX_Sprite.h"
#include "foundation/geometry/Vector_QX_Helper.h"
#include "model/common/Draw.h"
#include "server/protocol/Fish_QX_Callback.h"

using namespace engine;

namespace {

constexpr float kFanStep = kPi / 8;
constexpr int kValueShares = 5;

}  // namespace

void NewSkill_QX_Layer::onEnter() {
    ViewLayer::onEnter();
    setTouchEnabled(true);
    observe("removeSkill", &NewSkill_QX_Layer::removeSkill);
    observe("readyUseSkill", &NewSkill_QX_Layer::readyUseSkill);
}

void NewSkill_QX_Layer::readyUseSkill(const Notification& multiple) {
    m_cannon = multiple.number();
    m_armed = true;
}

bool NewSkill_QX_Layer::touchBegan(const Touch& touch) {
    if (!std::exchange(m_armed, false)) return false;
    const Point way = touch.location - m_basePoint;
    // With x before y, atan2 measures clockwise from straight up: a touch due right, {5, 0}, gives
    // pi/2. A touch exactly on the base point has no direction and keeps the last angle.
    if (way != Point{}) m_angle = Vector_QX_Helper::normalizeAngle(std::atan2(way.x, way.y));
    if (m_callback) m_callback->QX_userNewSkill(m_basePoint, m_angle, m_cannon);
    return true;
}

void NewSkill_QX_Layer::createSkill(Point from, float angle, int value) {
    for (const float turn : {-kFanStep, 0.0f, kFanStep}) {
        auto* projectile = Skill_QX_Sprite::createWithSpriteFrameName("NewSkill_1.png");
        projectile->shoot(from, angle + turn, static_cast<float>(drawFraction()));
        // The division drops the remainder: a value of 103 gives each projectile a maximum of 20.
        projectile->setScoreMax(value / kValueShares);
        projectile->setCannon(m_cannon);
        addChild(projectile);
        m_projectiles.push_back(projectile);
    }
}

void NewSkill_QX_Layer::addSkillScore(int id, int score) {
    for (Skill_QX_Sprite* projectile : m_projectiles) {
        if (projectile->getId() == id) projectile->addScore(score);
    }
}

void NewSkill_QX_Layer::removeSkill(const Notification& projectile) {
    std::erase(m_projectiles, projectile.pointer<Skill_QX_Sprite>());
}
