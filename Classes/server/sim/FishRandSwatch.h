// A random batch: a stage's everyday traffic, as a long list of single fish and schools by due step.
// The class holds all batches ("randSwatch.dat"); an instance plays one.
#pragma once

#include <cstddef>
#include <vector>

namespace FishSpace {

struct FishInSwatch {
    static constexpr int kGroup = 100;  // In place of a fish type.

    int sequence = 0;
    int fishType = 0;
    int dueStep = 0;
    int trackOrScriptId = 0;
    int groupTrackId = 0;  // 0 leaves each member on the track that its script names.
};

class FishRandSwatch {
public:
    static void LoadAllRandSwatchData();
    // 0 when there are no batches.
    static int GetOneRandSwatchID();
    static const FishInSwatch* JudgeIfHaveFish(int id, int sequence);

    void Reset(int id, int startStep);
    // One step, which appends the entries that are due. Those that fall due while inactive are lost.
    void update(bool active, std::vector<FishInSwatch>& entries);

private:
    int m_step = 0;
    int m_swatchId = 0;
    size_t m_cursor = 0;
};

}  // namespace FishSpace
