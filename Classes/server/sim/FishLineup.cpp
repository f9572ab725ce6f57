/*
 * Plays a formation step by step: waves loaded into a shared map name scripts, and each script in
 * turn launches fish. An instance holds only the formation's id, its step and the running scripts.
 * Load the data once, then call Reset and one Update for each step.
 */
#include "server/sim/FishLineup.h"

#include <algorithm>
#include <map>

#include "server/sim/DataFile.h"
#include "server/sim/RandInt.h"

namespace FishSpace {
namespace {

std::map<int, std::vector<LineupInfo>> g_lineups;

const std::vector<LineupInfo>& wavesOf(int id) {
    static const std::vector<LineupInfo> none;
    const auto found = g_lineups.find(id);
    return found == g_lineups.end() ? none : found->second;
}

// A line "{100-400}" opens a wave, and a following "(12,30)" starts script 12 at step 130. Entries
// before the first wave are dropped.
bool parseLineup(int id, const std::vector<std::string>& lines) {
    std::vector<LineupInfo> waves;
    for (const std::string& line : lines) {
        if (const auto window = DataFields::of(line, '{', "-")) {
            waves.push_back({.startStep = window->integer(0), .endStep = window->integer(1)});
        } else if (const auto entry = DataFields::of(line); entry && !waves.empty()) {
            waves.back().entries.push_back({entry->integer(0), entry->integer(1)});
        }
    }
    // Bad waves are removed only after reading, so that their entries go with them instead of
    // joining the wave before.
    std::erase_if(waves, [](const LineupInfo& wave) { return wave.startStep < 1 || wave.endStep < wave.startStep; });
    if (waves.empty()) return false;
    // Of files with the same id, the first one read is kept.
    g_lineups.try_emplace(id, std::move(waves));
    return true;
}

}  // namespace

void FishLineup::LoadAllFishLieupData() {
    if (g_lineups.empty()) readDataFiles("LineUp.dat", parseLineup);
}

int FishLineup::GetOneRandFixedLineupID() {
    return g_lineups.empty() ? 0 : RandElement(g_lineups).first;
}

void FishLineup::Reset(int id, int startStep) {
    m_lineupId = id;
    m_step = startStep;
}

void FishLineup::Update(bool& active, std::vector<FishInLineup>& entries) {
    // Counts before comparing, so after a Reset to 0 the first step handled is 1.
    ++m_step;
    active = false;
    for (const LineupInfo& wave : wavesOf(m_lineupId)) {
        if (!wave.covers(m_step)) continue;
        active = true;
        for (const FishInLineup& entry : wave.entries) {
            if (entry.offsetStep == m_step - wave.startStep) entries.push_back(entry);
        }
    }
}

// The inner Update already moves the step, so call just one of the two overloads per step.
void FishLineup::Update(bool& active, std::vector<ScriptFrame>& frames) {
    std::vector<FishInLineup> starting;
    Update(active, starting);
    if (!active) m_runningScripts.clear();
    for (const FishInLineup& entry : starting) m_runningScripts.emplace_back(entry.scriptId);
    // Scripts added just above take their first step here, so a frame due at 1 launches in the
    // very step that starts its script.
    for (FishScript& script : m_runningScripts) script.GetNextFrame(frames);
}

bool FishLineup::CheckInLineup(int step) const {
    return std::ranges::any_of(wavesOf(m_lineupId), [step](const LineupInfo& wave) { return wave.covers(step); });
}

}  // namespace FishSpace
