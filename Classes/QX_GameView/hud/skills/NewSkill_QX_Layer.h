// The projectiles of the new skill. Once its pickup has landed on the own cannon, the next touch asks the table for a
// fan of three; the table tests those that fly against the fish.
#pragma once

#include <vector>

#include "foundation/ui/ViewLayer.h"

class Fish_QX_Callback;
class Skill_QX_Sprite;

class NewSkill_QX_Layer : public ViewLayer {
public:
    static NewSkill_QX_Layer* create() { return engine::make<NewSkill_QX_Layer>(); }

    void setFish_QX_Callback(Fish_QX_Callback* callback) { m_callback = callback; }
    void setBasePoint(engine::Point point) { m_basePoint = point; }
    int getCannon() const { return m_cannon; }
    void setCannon(int multiple) { m_cannon = multiple; }

    // Each projectile may win a fifth of the value.
    void createSkill(engine::Point from, float angle, int value);
    void addSkillScore(int id, int score);
    // For the marks that the projectiles leave.
    void addSkill(Node* sprite) { addChild(sprite); }
    // A copy: the list may change while it is walked.
    std::vector<Skill_QX_Sprite*> projectiles() const { return m_projectiles; }

    void onEnter() override;
    bool touchBegan(const engine::Touch& touch) override;

private:
    void removeSkill(const Notification& projectile);
    void readyUseSkill(const Notification& multiple);

    std::vector<Skill_QX_Sprite*> m_projectiles;
    Fish_QX_Callback* m_callback = nullptr;
    engine::Point m_basePoint{offCenterX(0), offBottom(16)};
    int m_cannon = 0;
    float m_angle = 0;  // Of the last fan.
    bool m_armed = false;
};
