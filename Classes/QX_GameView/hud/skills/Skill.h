// One of the four skill buttons at the bottom of the table, with its count of charges. A tap asks the table for the
// skill; while it runs, a clock face shrinks over the button. The golden cannon first waits for a target.
#pragma once

#include <cstdint>

#include "foundation/ui/SubLayer.h"

class Socket_QX_Sink;
namespace engine {
class DigitLabel;
}

class Skill : public SubLayer {
public:
    // It joins the parent; initSkill() comes before it enters.
    static Skill* create(Node* parent) { return engine::make<Skill>(parent); }
    using SubLayer::SubLayer;

    // The kind is a SkillId; `parameter` goes along with every request.
    void initSkill(Socket_QX_Sink* sink, int kind, int parameter);
    void onEnter() override;

    // Whether the player's VIP level pays for the skill.
    static bool SkillFree(int kind);

    void start();
    void SkillTimeUp();
    void QX_UpdateFreeFlag();
    void AddSkillTip(engine::Point point, const std::string& text);
    engine::Point getBasePoint() const { return m_basePoint; }
    void updateBasePoint(engine::Point point);

    // Whether the golden cannon is waiting for its target, firing it, and ending the wait.
    bool IsClickSkillStop() const { return m_choosingTarget; }
    void SendSkillStop(uint16_t targetSeat);
    void UpdateSkillStopTime();

private:
    void addButton();
    void buttonCallback();
    float runningSeconds() const;
    void timeup();

    Socket_QX_Sink* m_sink = nullptr;
    engine::Menu* m_button = nullptr;
    Node* m_clock = nullptr;  // Holds what shows while the skill runs.
    engine::DigitLabel* m_count = nullptr;
    engine::Point m_basePoint;
    int m_kind = 0;
    int m_parameter = 0;
    bool m_running = false;  // Until the pulse that follows the skill is over.
    bool m_choosingTarget = false;
};
