// The submarine prop: a banner, then a flotilla that crosses the screen and kills what it touches until it has won
// all that its level may win, then a banner with the result. The table tests its probes against the fish.
#pragma once

#include <vector>

#include "foundation/ui/ObservingLayer.h"

class Submarine_QX_Layer : public ObservingLayer {
public:
    static constexpr int kLevelCount = 3;

    static Submarine_QX_Layer* create() { return engine::make<Submarine_QX_Layer>(); }

    // Starts a run of level 0 to 2, unless one is under way.
    void createSkill(int level);
    bool getCanUseSkill() const { return m_idle; }

    // Empty except while the flotilla crosses.
    std::vector<Node*> probes() const;
    // False once the server has said that the run can win no more.
    bool getValid() const { return m_valid; }
    int getSkillLevel() const { return m_level; }
    int getShootCannon() const;
    int getMaxScore() const;
    int getHaveScore() const { return m_scoreWon; }
    bool getCanAddScore(int score) const { return m_scoreWon + score <= getMaxScore(); }

    void onEnter() override;

private:
    void addSkill();
    void removeSkill();
    void skillOver();
    Node* showBanner(float staySeconds, void (Submarine_QX_Layer::*next)());

    Node* m_probes = nullptr;
    Node* m_boats = nullptr;
    int m_level = 0;
    int m_scoreWon = 0;
    bool m_valid = false;
    bool m_idle = true;
};
