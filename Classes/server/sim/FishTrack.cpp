/*
 * Loads the track files into one table per kind and lets a fish walk along one of the loaded
 * tracks. LoadAllTrackData() has to run before lookups and random choices can find anything. The
 * tables are shared by the whole process, while a FishTrack object holds just a pointer into them,
 * an index and the kind. That pointer stays good because tracks are added but not removed here,
 * and a std::map does not move its entries.
 */
#include "server/sim/FishTrack.h"

#include <algorithm>
#include <array>

#include "server/sim/DataFile.h"
#include "server/sim/RandInt.h"

namespace FishSpace {
namespace {

using TrackType = FishTrack::TrackType;

struct TrackTable {
    std::map<int, VectorTrackInfo> tracks;
    std::vector<int> ids;  // As listed.
};

// Searched, in this order, for an id that is neither a big nor a small track.
constexpr std::array kOtherKinds{TrackType::Special, TrackType::Monster, TrackType::Grampus};

// Creates the tables on first use. A kind for which nothing was loaded gets an empty table, so a
// search of Special or Grampus simply finds nothing.
TrackTable& tableOf(TrackType kind) {
    static std::map<TrackType, TrackTable> tables;
    return tables[kind];
}

const VectorTrackInfo* findTrack(int id, TrackType kind) {
    const auto& tracks = tableOf(kind).tracks;
    const auto found = tracks.find(id);
    return found == tracks.end() ? nullptr : &found->second;
}

void loadTable(TrackType kind, const std::string& listName) {
    readDataFiles(listName, [&](int id, const std::vector<std::string>& lines) {
        VectorTrackInfo track{.fishTypes = integersIn(lines.front())};
        // A third of a million points stay loaded for good; grown one by one, their lists would hold a third more.
        track.points.reserve(lines.size() - 1);
        for (size_t i = 1; i < lines.size(); ++i) {
            if (const auto point = DataFields::of(lines[i])) {
                track.points.push_back({point->integer(0), point->integer(1), static_cast<float>(point->real(2))});
            }
        }
        if (track.points.empty()) return false;
        // An id that comes twice keeps its first track, as try_emplace leaves an existing entry
        // alone.
        tableOf(kind).tracks.try_emplace(id, std::move(track));
        tableOf(kind).ids.push_back(id);
        return true;
    });
}

// Takes the ids by value, since it strikes out the excluded ones and the table's own list has to
// stay whole.
int randomIdExcept(std::vector<int> ids, const std::vector<int>& excluded) {
    std::erase_if(ids, [&](int id) { return std::ranges::count(excluded, id) > 0; });
    return RandElementOr(ids, FishTrack::kNoTrack);
}

}  // namespace

void FishTrack::LoadAllTrackData() {
    loadTable(TrackType::Big, "trackbig.dat");
    loadTable(TrackType::Small, "tracksmall.dat");
    loadTable(TrackType::Monster, "tracktask.dat");
}

int FishTrack::GetNowTackNum() {
    return static_cast<int>(tableOf(TrackType::Big).tracks.size());
}

bool FishTrack::GetTrackInfoByID(int id, bool big, VectorTrackInfo& result) {
    const VectorTrackInfo* lastMatch = findTrack(id, big ? TrackType::Big : TrackType::Small);
    // Goes through all three kinds, so the last match wins: an id in both Big and Monster gives
    // the Monster track, whereas Reset() with `big` stops at the Big one.
    for (TrackType kind : kOtherKinds) {
        if (const VectorTrackInfo* track = findTrack(id, kind)) lastMatch = track;
    }
    if (lastMatch) result = *lastMatch;
    return lastMatch != nullptr;
}

void FishTrack::GetTrackIDByFishType(int fishType, TrackType kind, std::vector<int>& ids) {
    ids.clear();
    for (const auto& [id, track] : tableOf(kind == TrackType::None ? TrackType::Big : kind).tracks) {
        if (std::ranges::count(track.fishTypes, fishType) > 0) ids.push_back(id);
    }
}

int FishTrack::GetRandTrackID(int fishType, TrackType kind, const std::map<int, int>& inUse) {
    std::vector<int> ids;
    GetTrackIDByFishType(fishType, kind, ids);
    std::erase_if(ids, [&](int id) { return inUse.contains(id); });
    return RandElementOr(ids, kNoTrack);
}

int FishTrack::GetRandTrackID(int fishType, const std::vector<int>& excluded) {
    std::vector<int> ids;
    GetTrackIDByFishType(fishType, TrackType::Big, ids);
    return randomIdExcept(std::move(ids), excluded);
}

int FishTrack::GetRandGroupFishTrackID(const std::vector<int>& excluded) {
    return randomIdExcept(tableOf(TrackType::Small).ids, excluded);
}

int FishTrack::GetRandMonsterTrackID(const std::vector<int>& excluded) {
    return randomIdExcept(tableOf(TrackType::Monster).ids, excluded);
}

int FishTrack::GetRandGrampusTrackID() {
    return RandElementOr(tableOf(TrackType::Grampus).ids, kNoTrack);
}

void FishTrack::Reset(int id, bool big, int index) {
    m_index = index;
    if (lookUp(id, big ? TrackType::Big : TrackType::Small)) return;
    for (TrackType kind : kOtherKinds) {
        if (lookUp(id, kind)) return;
    }
}

void FishTrack::Reset(int id, TrackType kind, bool big, int index) {
    m_index = index;
    if (!lookUp(id, kind)) Reset(id, big, index);
}

bool FishTrack::lookUp(int id, TrackType kind) {
    m_track = findTrack(id, kind);
    m_kind = m_track ? kind : TrackType::None;
    return m_track != nullptr;
}

const TrackPoint* FishTrack::GetNextTrackPoint(bool peek) {
    // On a track of 3 points an index of -1 goes to 0, 1 and 2, then to 3, which gives null. A
    // peek steps too while the index is -1, so it shows point 0.
    if (!peek || m_index == -1) ++m_index;
    return m_index >= 0 && m_index < GetTrackPointSize() ? &m_track->points[m_index] : nullptr;
}

int FishTrack::GetTrackPointSize() const {
    return m_track ? static_cast<int>(m_track->points.size()) : 0;
}

std::span<const TrackPoint> FishTrack::pointsFrom(int index) const {
    // Checked first, because subspan() must not be given an offset beyond the size.
    if (index < 0 || index >= GetTrackPointSize()) return {};
    return std::span(m_track->points).subspan(index);
}

}  // namespace FishSpace
