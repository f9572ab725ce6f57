/*
 * Drives a table through its stages: each Update moves the stage clock, then either steps the
 * formation and the random batch or counts through the transition. Resulting fish and messages go
 * to the owner. LoadAllTollGateData must come first for stage lengths and seabeds, and
 * SetNowTollGateInfo takes the machine out of Idle, where Update does nothing.
 */
#include "server/sim/FishToll_QX_Gate.h"

#include <algorithm>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Content.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "server/sim/Fishes_QX_Manage.h"
#include "server/sim/RandInt.h"
#include "server/sim/SimTime.h"

namespace FishSpace {
namespace {

constexpr int kLastLevelId = 255;
constexpr size_t kMaxBackgrounds = 10;
constexpr int kMaxStageSeconds = 24 * 60 * 60;
constexpr int kLevelWithoutFormations = 5;

// Steps into the transition.
constexpr int kBackgroundChangeTick = 40;
constexpr int kNextStageTick = 240;

struct StageRow {
    std::vector<int> backgrounds;
    int seconds = 0;
};

std::map<int, StageRow> g_stageRows;

}  // namespace

void FishToll_QX_Gate::LoadAllTollGateData() {
    if (!g_stageRows.empty()) return;
    engine::Clock::reseed();

    const ReadIni_QX_Helper file("toll.conf");
    for (int level = 0; level <= kLastLevelId; ++level) {
        const std::string section = std::to_string(level);
        const int seconds = file.GetValueInt("TOLL_GATE_CON_TIME", section);
        // A level without a positive stage time gets no row and counts as unknown.
        if (seconds <= 0) continue;
        std::vector<int> backgrounds = file.readSplitInt("TOLL_GATE_BACKGROUND", section);
        backgrounds.resize(std::min(backgrounds.size(), kMaxBackgrounds));
        g_stageRows[level] = {std::move(backgrounds), std::min(seconds, kMaxStageSeconds)};
    }
    if (g_stageRows.empty()) engine::reportBroken("toll.conf", "it describes no level");
}

std::vector<int> FishToll_QX_Gate::GetTollGateBackID(int level) {
    const auto row = g_stageRows.find(level);
    return row == g_stageRows.end() ? std::vector<int>() : row->second.backgrounds;
}

// The seabed id is kept, so the next draw still avoids the one last shown.
void FishToll_QX_Gate::Reset() {
    m_swatchId = m_lineupId = m_level = m_stageTick = m_stageLength = 0;
    m_state = State::Idle;
    m_lastFishId = kFishIdBase;
}

// The stage, batch and formation all start from the same tick and move one step at a time, which
// keeps them aligned when a stage is entered midway.
void FishToll_QX_Gate::SetNowTollGateInfo(int level, int swatchId, int lineupId, int lastFishId, int startTick) {
    m_level = level;
    m_state = State::Stage;
    m_stageTick = startTick;
    m_lastFishId = lastFishId;
    m_swatchId = swatchId != 0 ? swatchId : FishRandSwatch::GetOneRandSwatchID();
    m_lineupId = lineupId != 0 ? lineupId : FishLineup::GetOneRandFixedLineupID();
    m_swatch.Reset(m_swatchId, startTick);
    m_lineup.Reset(m_lineupId, startTick);
    if (const auto row = g_stageRows.find(level); row != g_stageRows.end()) {
        m_stageLength = row->second.seconds * kStepsPerSecond;
    }
}

void FishToll_QX_Gate::Update(int delay) {
    if (m_state == State::Idle) return;
    // The tick rises in the transition too. With a length of 100, a stage begun at 0 runs for 100
    // updates and the 101st opens the transition.
    if (m_stageTick++ >= m_stageLength && m_state == State::Stage) {
        m_state = State::Transition;
        // stepTransition runs in this same update and counts first, so the transition begins at 0.
        m_transitionTick = -1;
    }
    if (m_state == State::Stage) {
        stepStage(delay);
    } else {
        stepTransition();
    }
}

void FishToll_QX_Gate::stepStage(int delay) {
    bool formationActive = false;
    std::vector<ScriptFrame> frames;
    if (m_level != kLevelWithoutFormations) m_lineup.Update(formationActive, frames);

    std::vector<FishInSwatch> batch;
    // Called even while a formation is active, because the batch must keep counting steps to stay
    // level with the stage.
    m_swatch.update(!formationActive, batch);
    m_owner->CreateFish(formationActive, frames, batch, delay);
}

void FishToll_QX_Gate::stepTransition() {
    ++m_transitionTick;
    // Tested for equality so that the seabed changes once per transition.
    if (m_transitionTick == kBackgroundChangeTick) {
        m_owner->SendTollGateInfoToClient(true, RandBGID(m_level));
    } else if (m_transitionTick >= kNextStageTick) {
        m_owner->SendTollGateInfoToClient(false, 0);
        // The zeros draw a new batch and formation. The last fish id is carried over, so ids go on
        // rising from stage to stage.
        SetNowTollGateInfo(m_level, 0, 0, m_lastFishId, 0);
    }
}

// With seabeds 3, 4 and 5 and 4 on show, the draw is between 3 and 5. If no other is left, the
// current one stays.
int FishToll_QX_Gate::RandBGID(int level) {
    std::vector<int> others = GetTollGateBackID(level);
    std::erase(others, m_backgroundId);
    m_backgroundId = RandElementOr(others, m_backgroundId);
    return m_backgroundId;
}

// Rounds toward zero. During the transition the tick has passed the length, so the result is zero
// or below.
int FishToll_QX_Gate::GetTollGateLeftTime() const {
    return (m_stageLength - m_stageTick) / kStepsPerSecond;
}

}  // namespace FishSpace
