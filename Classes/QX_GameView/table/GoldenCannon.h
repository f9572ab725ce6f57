// The golden cannon, the skill that freezes another seat's cannon for ten seconds: the marks on the possible targets,
// the shot, each seat's countdown, and the revenge of a simulated player who has been hit.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Node.h"
#include "foundation/state/Seat.h"

class Table_QX_Layer;

class GoldenCannon : public engine::Node {
public:
    explicit GoldenCannon(Table_QX_Layer* table) : m_table(table) {}

    // Marks the seats that can be hit, for a few seconds.
    void addJinPaoQuanEffect();
    void removeJinPaoQuanEffect();

    void StartSklllJinPao(uint16_t attacker, uint16_t frozen);
    bool isFrozen(uint16_t chair) const;
    // Ends a chair's countdown and takes away all that stands at it.
    void clearChair(uint16_t chair);

private:
    struct Freeze {
        uint16_t attacker = 0;
        int secondsLeft = 0;
        bool repeats = false;           // The attacker strikes once more when the freeze is over.
        engine::WeakRef<Node> effects;  // Holds the shot, the shackles and the countdown.
        engine::WeakRef<Node> targetMark;
    };

    void setFrozen(uint16_t chair, bool frozen);
    void ReJinPao(uint16_t frozen, uint16_t attacker);
    void addJinPaoEffect(uint16_t attacker, uint16_t frozen);
    void UpdateJinPaoTime(uint16_t chair);

    Table_QX_Layer* m_table;  // Lies on the same scene.
    std::array<Freeze, kSeatCount> m_freezes;
};
