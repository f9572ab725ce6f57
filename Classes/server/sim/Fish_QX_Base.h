// One fish: who it is, where it is on its track, what it is worth and whether it lives.
// The simulation pools these records; a fish sprite is one too.
#pragma once

#include <vector>

#include "server/sim/FishKind.h"
#include "server/sim/FishTrack.h"
#include "server/sim/SingleFishInfo.h"

namespace FishSpace {

enum class FishStatus { Free, Alive, Dead, SwumOut, Faulty, DeathOver, Removed };

// All that it takes to put a fish on a track.
struct FishSetup {
    int mainId = 0;       // Its own, or that of its group.
    int memberIndex = 0;  // 0 for a single fish, from 1 in a group.
    int fishType = 0;
    int trackId = 0;
    int specialKind = FishKind::Ordinary;
    bool bigTrack = false;
    int offsetX = 0;
    int offsetY = 0;
    int delay = 0;  // Steps by which the fish is ahead of its sprite when that is made.
    int startIndex = 0;
};

class Fish_QX_Base {
public:
    virtual ~Fish_QX_Base() = default;

    void Reset(int type);
    // Brings the fish to life; false when its track or its type is unknown.
    bool SetFishInfo(const FishSetup& setup);
    // One step; true once the fish has swum out.
    virtual bool UpdateFish();
    virtual void SetFishDead() { m_status = FishStatus::Dead; }

    bool checkValid() const { return m_status == FishStatus::Alive; }
    // Whether a sprite in this state is done with.
    bool freeStatus() const { return m_status >= FishStatus::Faulty; }
    bool is(int mainId, int memberIndex) const {
        return m_setup.mainId == mainId && m_setup.memberIndex == memberIndex;
    }

    const FishSetup& setup() const { return m_setup; }
    int mainId() const { return m_setup.mainId; }
    int memberIndex() const { return m_setup.memberIndex; }
    int fishType() const { return m_setup.fishType; }
    int specialKind() const { return m_setup.specialKind; }
    int worth() const { return m_worth; }
    FishStatus status() const { return m_status; }
    int stepsTaken() const { return m_stepsTaken; }
    const FishTrack& track() const { return m_track; }
    const SingleFishInfo& typeInfo() const { return m_typeInfo; }
    float fishScale() const { return m_typeInfo.scale / 10.0f; }

    void setSpecialKind(int kind) { m_setup.specialKind = kind; }
    void setDelay(int steps) { m_setup.delay = steps; }
    void setWorth(int worth) { m_worth = worth; }
    void setStatus(FishStatus status) { m_status = status; }
    void setTypeInfo(const SingleFishInfo& info) { m_typeInfo = info; }

protected:
    FishTrack m_track;

private:
    FishSetup m_setup;
    int m_worth = 0;
    FishStatus m_status = FishStatus::Free;
    int m_stepsTaken = 0;
    SingleFishInfo m_typeInfo;  // A copy, since the tables may be read again while the fish swims.
};

}  // namespace FishSpace
