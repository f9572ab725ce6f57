// A formation: waves of the stage's time in which scripts are started and the random batch rests.
// The class holds all formations ("LineUp.dat"); an instance plays one.
#pragma once

#include <vector>

#include "server/sim/FishScript.h"

namespace FishSpace {

struct FishInLineup {
    int scriptId = 0;
    int offsetStep = 0;  // From the start of its wave.
};

struct LineupInfo {
    int startStep = 0;
    int endStep = 0;
    std::vector<FishInLineup> entries;

    bool covers(int step) const { return startStep <= step && step <= endStep; }
};

class FishLineup {
public:
    static void LoadAllFishLieupData();
    // 0 when there are no formations.
    static int GetOneRandFixedLineupID();

    void Reset(int id, int startStep);
    // One step, which says whether a wave is active and appends the scripts to start, or the fish they launch.
    void Update(bool& active, std::vector<FishInLineup>& entries);
    void Update(bool& active, std::vector<ScriptFrame>& frames);
    bool CheckInLineup(int step) const;

private:
    std::vector<FishScript> m_runningScripts;
    int m_step = 0;
    int m_lineupId = 0;
};

}  // namespace FishSpace
