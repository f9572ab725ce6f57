// All tracks of the game, one point for each step, and the cursor with which one fish walks one of them.
// The server's fish and its sprite walk the same track, so they agree on where the fish is.
#pragma once

#include <map>
#include <span>
#include <vector>

namespace FishSpace {

// A third of a million of these stay loaded for good, so each is kept small: the files' fourth column is not used.
struct TrackPoint {
    int x = 0;
    int y = 0;
    float angle = 0;  // The heading in degrees, clockwise from straight up.
};
static_assert(sizeof(TrackPoint) == 12);

struct VectorTrackInfo {
    std::vector<int> fishTypes;  // Those that may be sent along the track.
    std::vector<TrackPoint> points;
};

class FishTrack {
public:
    enum class TrackType { None, Big, Small, Special, Monster, Grampus };
    static constexpr int kNoTrack = -1;

    static void LoadAllTrackData();
    static int GetNowTackNum();
    static bool GetTrackInfoByID(int id, bool big, VectorTrackInfo& result);
    // In ascending order.
    static void GetTrackIDByFishType(int fishType, TrackType kind, std::vector<int>& ids);

    // Random choices; kNoTrack when nothing is left to choose from.
    static int GetRandTrackID(int fishType, TrackType kind, const std::map<int, int>& inUse = {});
    static int GetRandTrackID(int fishType, const std::vector<int>& excluded);
    static int GetRandGroupFishTrackID(const std::vector<int>& excluded);
    static int GetRandMonsterTrackID(const std::vector<int>& excluded);
    static int GetRandGrampusTrackID();

    FishTrack() = default;
    FishTrack(int id, bool big) { Reset(id, big, -1); }

    // Looks in the big or the small table, then in the other three. Index -1 stands before the first point.
    void Reset(int id, bool big, int index);
    // Looks in the table of `kind` first.
    void Reset(int id, TrackType kind, bool big, int index);
    // Steps to the next point or, with `peek`, gives the current one; null beyond the end.
    const TrackPoint* GetNextTrackPoint(bool peek);
    int GetTrackPointSize() const;
    // The points from that index to the end, where the tables keep them for good; none beyond the end.
    std::span<const TrackPoint> pointsFrom(int index) const;

    int index() const { return m_index; }
    void seek(int index) { m_index = index; }
    TrackType kind() const { return m_kind; }

private:
    bool lookUp(int id, TrackType kind);

    const VectorTrackInfo* m_track = nullptr;
    int m_index = -1;
    TrackType m_kind = TrackType::None;
};

}  // namespace FishSpace
