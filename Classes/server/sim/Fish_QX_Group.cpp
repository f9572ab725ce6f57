/*
 * Steps a script and has the owner add the fish that are due, keeping one bit for each living
 * member. The owner reports departures through memberLeft(); the group is finished once all its
 * frames are counted and no bit is set.
 */
#include "server/sim/Fish_QX_Group.h"

#include "server/sim/Fishes_QX_Manage.h"

namespace FishSpace {

void Fish_QX_Group::Reset(Fishes_QX_Manage* owner, int groupId, int scriptId, int trackId, int startStep) {
    m_owner = owner;
    m_groupId = groupId;
    m_trackId = trackId;
    m_aliveMembers.reset();
    m_createdCount = 0;
    m_script.Reset(scriptId, startStep);
    m_memberTotal = m_script.frameCount();
}

bool Fish_QX_Group::Update(int delay, int memberMask, int catchUp) {
    if (isComplete()) return hasLiveMembers();

    std::vector<ScriptFrame> due;
    m_script.GetNextFrame(due);
    for (const ScriptFrame& frame : due) {
        if (isComplete()) break;
        // Bit m_createdCount stands for the next member: a mask of 5 admits members 1 and 3.
        // Refused members count as created too, so the group still completes.
        const bool admitted = memberMask < 1 || (memberMask >> m_createdCount & 1) != 0;
        ++m_createdCount;
        if (admitted && !launch(frame, delay, catchUp)) return false;
    }
    return true;
}

bool Fish_QX_Group::launch(const ScriptFrame& frame, int delay, int catchUp) {
    Fish_QX_Base* fish = m_owner->AddTrackFish({.mainId = m_groupId,
                                                .memberIndex = m_createdCount,
                                                .fishType = frame.fishType,
                                                .trackId = m_trackId != 0 ? m_trackId : frame.trackId,
                                                .bigTrack = frame.bigTrack,
                                                .offsetX = frame.offsetX,
                                                .offsetY = frame.offsetY,
                                                .delay = delay});
    if (!fish) return false;
    // Set before the catch-up, because EraseFishFromVC() can call memberLeft() at once, and a bit
    // set after that would stay set for a fish that is gone.
    m_aliveMembers.set(m_createdCount - 1);

    for (int step = frame.dueStep; step < catchUp; ++step) {
        if (fish->UpdateFish() || !fish->checkValid()) {
            m_owner->EraseFishFromVC(fish);
            break;
        }
    }
    return true;
}

void Fish_QX_Group::memberLeft(int memberIndex) {
    if (memberIndex >= 1 && memberIndex <= m_createdCount) m_aliveMembers.reset(memberIndex - 1);
}

}  // namespace FishSpace
