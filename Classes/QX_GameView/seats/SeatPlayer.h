// A simulated player: an invisible child of the cannon layer that fires one seat's cannon as the player fires the
// own one. This base only aims; when to come, fire and go is up to the table's and the arenas' players.
#pragma once

#include "engine/scene/Node.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "server/protocol/GameRecords.h"

class Fish_QX_Sprite;
class Table_QX_Layer;

class SeatPlayer : public engine::Node, public CLobbyData_QX_Sink {
public:
    void setChairID(uint16_t chair) { m_chair = chair; }
    uint16_t chair() const { return m_chair; }

    void onEnter() override;

protected:
    Table_QX_Layer* table() const { return m_table; }
    // Fires at the same fish as before, or at a new one once that is gone. With no fish in sight nothing happens.
    void fireAtTarget();
    // From `least` up to `least + spread`.
    static float randomSeconds(float least, float spread);

private:
    Fish_QX_Sprite* findTargetFish();

    Table_QX_Layer* m_table = nullptr;
    FishInfo m_target{-1, -1};
    uint16_t m_chair = 0;
};
