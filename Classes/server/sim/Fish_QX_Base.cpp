/*
 * Puts a fish on its track, steps it along and resets its record for reuse.
 */
#include "server/sim/Fish_QX_Base.h"

#include "server/sim/FishConfInfo.h"

namespace FishSpace {

void Fish_QX_Base::Reset(int type) {
    m_setup = {.fishType = type};
    m_track = {};
    m_worth = 0;
    m_status = FishStatus::Free;
    m_stepsTaken = 0;
    m_typeInfo = {};
}

bool Fish_QX_Base::SetFishInfo(const FishSetup& setup) {
    m_setup = setup;
    m_status = FishStatus::Alive;
    m_stepsTaken = 0;
    if (setup.specialKind == FishKind::Ordinary) {
        m_track.Reset(setup.trackId, setup.bigTrack, setup.startIndex);
    } else {
        m_track.Reset(setup.trackId, FishTrack::TrackType::Monster, setup.bigTrack, setup.startIndex);
    }
    // The peek moves an index of -1 to point 0, so an unknown track or a start beyond the end
    // fails here; a track id of 0 skips the check.
    if (setup.trackId != 0 && !m_track.GetNextTrackPoint(true)) return false;
    return FishConfInfo::SetFish_QX_BaseInfo(this);
}

bool Fish_QX_Base::UpdateFish() {
    if (!m_track.GetNextTrackPoint(false)) return true;
    ++m_stepsTaken;
    return false;
}

}  // namespace FishSpace
