// The stage machine. A level is an endless chain of stages, each with one formation and one random batch,
// and between them a short pause in which the seabed changes. It also hands out the table's fish ids.
#pragma once

#include <vector>

#include "server/sim/FishLineup.h"
#include "server/sim/FishRandSwatch.h"

namespace FishSpace {

class Fishes_QX_Manage;

class FishToll_QX_Gate {
public:
    static constexpr int kFishIdBase = 255;  // The first fish of a table gets the id after this.

    // Reads "toll.conf".
    static void LoadAllTollGateData();
    // Empty for an unknown level.
    static std::vector<int> GetTollGateBackID(int level);

    explicit FishToll_QX_Gate(Fishes_QX_Manage* owner) : m_owner(owner) {}

    void Reset();
    // Starts a stage; a batch or formation id of 0 is drawn at random.
    void SetNowTollGateInfo(int level, int swatchId, int lineupId, int lastFishId, int startTick);
    // One step; `delay` is the number of steps that still wait in this frame.
    void Update(int delay);
    int AddNowTollGateFishMaxID() { return ++m_lastFishId; }

    // Changes to another of the level's seabeds, if it has one, and returns the one shown.
    int RandBGID(int level);
    int GetNowTollGateBackID() const { return m_backgroundId; }
    // Whole seconds.
    int GetTollGateLeftTime() const;

    int level() const { return m_level; }
    int lineupId() const { return m_lineupId; }
    int swatchId() const { return m_swatchId; }
    int stageTick() const { return m_stageTick; }
    int lastFishId() const { return m_lastFishId; }
    bool inTransition() const { return m_state == State::Transition; }

private:
    enum class State { Idle, Stage, Transition };

    void stepStage(int delay);
    void stepTransition();

    Fishes_QX_Manage* m_owner;
    FishRandSwatch m_swatch;
    FishLineup m_lineup;
    int m_level = 0;
    State m_state = State::Idle;
    int m_stageTick = 0;
    int m_stageLength = 0;
    int m_lastFishId = kFishIdBase;
    int m_transitionTick = 0;
    int m_swatchId = 0;
    int m_lineupId = 0;
    int m_backgroundId = 0;
};

}  // namespace FishSpace
