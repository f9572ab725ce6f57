/*
 * Keeps each script's frames in a shared map, with two side lists for random picks: schools, which
 * are given a track, and scripts that bring their own. An instance stores just an id and a step
 * and looks its frames up on each call, so replacing a script also affects runs in progress.
 * LoadAllScriptData must come before the random picks can find any.
 */
#include "server/sim/FishScript.h"

#include <algorithm>
#include <map>

#include "server/sim/DataFile.h"
#include "server/sim/FishTrack.h"
#include "server/sim/RandInt.h"

namespace FishSpace {
namespace {

// The first line of a script file.
constexpr int kSchoolScript = 1;
constexpr int kSelfContainedScript = 2;

std::map<int, std::vector<ScriptFrame>> g_scripts;
std::vector<RandScriptInfo> g_schoolScripts;
std::vector<RandScriptInfo> g_selfContainedScripts;

// An unknown id gives a shared empty list, so callers can loop without a check.
const std::vector<ScriptFrame>& framesOf(int id) {
    static const std::vector<ScriptFrame> none;
    const auto found = g_scripts.find(id);
    return found == g_scripts.end() ? none : found->second;
}

bool parseScript(int id, const std::vector<std::string>& lines) {
    std::vector<ScriptFrame> frames;
    // Starts at 1 because the first line holds the kind. Lines beyond the frame limit are ignored.
    for (size_t i = 1; i < lines.size() && frames.size() < FishScript::kMaxFrames; ++i) {
        if (const auto fields = DataFields::of(lines[i])) {
            // The file's order differs from the struct's: "(1,7,20,305,-10,0)" is fish type 7, due
            // at step 20 on big track 305, shifted by -10 in x.
            frames.push_back({.bigTrack = fields->integer(0) != 0,
                              .dueStep = fields->integer(2),
                              .trackId = fields->integer(3),
                              .fishType = fields->integer(1),
                              .offsetX = fields->integer(4),
                              .offsetY = fields->integer(5)});
        }
    }
    // Also guards lines.front() and frames.back() below, which need at least one element.
    if (frames.empty()) return false;

    const int kind = std::atoi(lines.front().c_str());
    // The last frame's fish type stands for the whole script in random picks. A script of neither
    // kind can be reached by its id alone.
    if (kind == kSchoolScript) g_schoolScripts.push_back({id, frames.back().fishType});
    if (kind == kSelfContainedScript) g_selfContainedScripts.push_back({id, frames.back().fishType});
    g_scripts.try_emplace(id, std::move(frames));
    return true;
}

}  // namespace

void FishScript::LoadAllScriptData() {
    if (g_scripts.empty()) readDataFiles("script.dat", parseScript);
}

// The three lists are cleared together, or a random pick could return an id that has no frames.
// The next load then reads the files again.
void FishScript::ClearAllScriptData() {
    g_scripts.clear();
    g_schoolScripts.clear();
    g_selfContainedScripts.clear();
}

// Replaces a script of the same id, unlike loading, which keeps the first. The side lists are not
// touched, so a new id is never picked at random.
void FishScript::SetOneScript(int id, std::vector<ScriptFrame> frames) {
    frames.resize(std::min(frames.size(), kMaxFrames));
    g_scripts[id] = std::move(frames);
}

bool FishScript::IsScriptID(int id) {
    return g_scripts.contains(id);
}

// Replaces the contents of `frames`, leaving it empty for an unknown id.
bool FishScript::GetScriptInfoByID(int id, std::vector<ScriptFrame>& frames) {
    frames = framesOf(id);
    return IsScriptID(id);
}

// The last fish to leave need not be the last to start: one due at 1 on a track of 500 points ends
// at 501, after one due at 30 on a track of 200, which ends at 230. Frames whose track has no
// points are left out.
int FishScript::GetLastFrameNum(int id) {
    int last = 0;
    for (const ScriptFrame& frame : framesOf(id)) {
        const int length = FishTrack(frame.trackId, frame.bigTrack).GetTrackPointSize();
        if (length > 0) last = std::max(last, frame.dueStep + length);
    }
    return last;
}

int FishScript::GetRandGroupFishScript(int fishType, int& trackId, const std::vector<int>& excludedTracks) {
    // The track is drawn even when no school fits, so check the result for kNoScript before using
    // it.
    trackId = FishTrack::GetRandGroupFishTrackID(excludedTracks);
    std::vector<int> ids;
    for (const RandScriptInfo& script : g_schoolScripts) {
        if (script.fishType == fishType) ids.push_back(script.scriptId);
    }
    return RandElementOr(ids, kNoScript);
}

int FishScript::GetFishTypeByScriptID(int id) {
    const auto script = std::ranges::find(g_schoolScripts, id, &RandScriptInfo::scriptId);
    return script == g_schoolScripts.end() ? -1 : script->fishType;
}

int FishScript::GetRandFishScript() {
    return g_selfContainedScripts.empty() ? kNoScript : RandElement(g_selfContainedScripts).scriptId;
}

void FishScript::Reset(int id, int startStep) {
    m_scriptId = id;
    m_step = startStep;
}

void FishScript::GetNextFrame(std::vector<ScriptFrame>& frames) {
    const std::vector<ScriptFrame>& script = framesOf(m_scriptId);
    // With an unknown script the step stands still.
    if (script.empty()) return;
    ++m_step;
    // The whole script is scanned, so its frames may be in any order. After Reset(id, 10) the
    // first ones returned are those due at 11.
    std::ranges::copy_if(script, std::back_inserter(frames), [this](const ScriptFrame& f) { return f.dueStep == m_step; });
}

// Frames due at `step` itself are included. The run's own step plays no part.
std::vector<ScriptFrame> FishScript::GetAllFrameBeforeIndex(int step) const {
    std::vector<ScriptFrame> frames = framesOf(m_scriptId);
    std::erase_if(frames, [step](const ScriptFrame& frame) { return frame.dueStep > step; });
    return frames;
}

int FishScript::frameCount() const {
    return static_cast<int>(framesOf(m_scriptId).size());
}

}  // namespace FishSpace
