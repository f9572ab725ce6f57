// A school: the fish that one script launches over time, all under one main id.
#pragma once

#include <bitset>

#include "server/sim/FishScript.h"

namespace FishSpace {

class Fishes_QX_Manage;

class Fish_QX_Group {
public:
    static constexpr int kAllMembers = -1;

    // A track id of 0 leaves each member on the track that the script names.
    void Reset(Fishes_QX_Manage* owner, int groupId, int scriptId, int trackId, int startStep);
    // One step; false when the group cannot go on. Bit n of a positive mask admits member n + 1,
    // and members due before the step `catchUp` swim on to it at once.
    bool Update(int delay, int memberMask = kAllMembers, int catchUp = 0);

    int groupId() const { return m_groupId; }
    // Whether every member has been launched.
    bool isComplete() const { return m_createdCount >= m_memberTotal; }
    bool hasLiveMembers() const { return m_aliveMembers.any(); }
    void memberLeft(int memberIndex);

private:
    bool launch(const ScriptFrame& frame, int delay, int catchUp);

    std::bitset<FishScript::kMaxFrames> m_aliveMembers;
    int m_groupId = 0;
    int m_trackId = 0;
    Fishes_QX_Manage* m_owner = nullptr;
    int m_createdCount = 0;
    int m_memberTotal = 0;
    FishScript m_script;
};

}  // namespace FishSpace
