// One projectile of the new skill. It spins slowly to the screen's edge, collects the score of the fish on its way,
// and posts "removeSkill" as it goes.
#pragma once

#include "engine/scene/Sprite.h"

class Skill_QX_Sprite : public engine::Sprite {
public:
    static Skill_QX_Sprite* createWithSpriteFrameName(std::string_view picture);

    // The angle is in radians, clockwise from straight up.
    void shoot(engine::Point from, float angle, float delay);

    int getId() const { return m_id; }
    void addScore(int score) { m_score += score; }
    int getScore() const { return m_score; }
    void setScoreMax(int score) { m_scoreMax = score; }
    int getScoreMax() const { return m_scoreMax; }
    void setValid(bool valid) { m_valid = valid; }
    bool getValid() const { return m_valid; }
    void setCannon(int multiple) { m_cannon = multiple; }
    int getCannon() const { return m_cannon; }

    void onExit() override;

private:
    static inline int m_indexId = 0;

    int m_id = m_indexId++;
    int m_score = 0;
    int m_scoreMax = 0;
    int m_cannon = 0;
    bool m_valid = true;
};
