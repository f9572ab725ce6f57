// A stage's everyday traffic: the tracks of every pace, the schools, and the random batches that launch them.
#pragma once

#include "bake/levels/Cast.h"
#include "bake/levels/SpawnFiles.h"

namespace bake {

class Row;

class Traffic {
public:
    Traffic(Job& job, const Cast& cast, SpawnFiles& files);

    // The same seed always gives the same batch.
    std::string batch(unsigned seed);

private:
    struct Pace {
        double speed, margin;
        std::vector<std::string> curveKinds;
    };
    using Tracks = std::map<std::string, std::vector<int>>;  // By pace.

    void readTracks();
    // One track for each curve that suits the pace, in its four mirror images.
    Tracks addTracks(TrackTable table, const std::map<std::string, std::vector<int>>& swimmersByPace);
    void addSchools(Row& row);

    Job& m_job;
    const Cast& m_cast;
    SpawnFiles& m_files;
    std::map<std::string, Pace> m_paces;
    std::multimap<std::string, Route> m_curves;
    Tracks m_singleTracks;
    std::vector<int> m_schoolTracks;
    std::map<int, std::vector<int>> m_schoolScripts;  // By fish type.
};

}  // namespace bake
