// A script launches up to 32 fish at given steps: the members of a school, or one strand of a formation.
// The class holds all scripts ("script.dat"); an instance counts the steps of one run.
#pragma once

#include <cstddef>
#include <vector>

namespace FishSpace {

struct ScriptFrame {
    bool bigTrack = false;
    int dueStep = 0;  // From 1.
    int trackId = 0;
    int fishType = 0;
    int offsetX = 0;
    int offsetY = 0;
};

struct RandScriptInfo {
    int scriptId = 0;
    int fishType = 0;
};

class FishScript {
public:
    static constexpr size_t kMaxFrames = 32;
    static constexpr int kNoScript = -1;

    static void LoadAllScriptData();
    static void ClearAllScriptData();
    static void SetOneScript(int id, std::vector<ScriptFrame> frames);
    static bool IsScriptID(int id);
    static bool GetScriptInfoByID(int id, std::vector<ScriptFrame>& frames);
    // The step at which the script's last fish swims out.
    static int GetLastFrameNum(int id);
    // A random school of this fish type, and a small track for it.
    static int GetRandGroupFishScript(int fishType, int& trackId, const std::vector<int>& excludedTracks);
    static int GetFishTypeByScriptID(int id);
    // A random script of those that bring their own tracks.
    static int GetRandFishScript();

    explicit FishScript(int id = 0) { Reset(id, 0); }
    void Reset(int id, int startStep);
    // Takes one step and appends the frames that are due.
    void GetNextFrame(std::vector<ScriptFrame>& frames);
    std::vector<ScriptFrame> GetAllFrameBeforeIndex(int step) const;
    int GetNowFrameIndex() const { return m_step; }
    int GetLastFrame() const { return GetLastFrameNum(m_scriptId); }
    bool IfScriptOver() const { return m_step >= GetLastFrame(); }
    int scriptId() const { return m_scriptId; }
    int frameCount() const;

private:
    int m_step = 0;
    int m_scriptId = 0;
};

}  // namespace FishSpace
