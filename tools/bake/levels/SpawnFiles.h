// Writes tracks, scripts, formations and batches as the game reads them: one numbered file each, and a list per kind.
#pragma once

#include "bake/core/Job.h"
#include "bake/levels/Route.h"

namespace bake {

enum class TrackTable { Big, Small, Task };

// One fish of a script.
struct Launch {
    int fishType;
    int step;       // From 0.
    int track = 0;  // Of the big table; 0 for the member of a school, which swims where the school is sent.
    Spot offset;
};

class SpawnFiles {
public:
    static constexpr size_t kMaxScriptLength = 32;

    explicit SpawnFiles(Job& job) : m_job(job) {}

    // These return the new id.
    int addTrack(TrackTable table, const Route& route, double speed, const std::vector<int>& fishTypes);
    int addScript(const std::vector<Launch>& launches);
    void addFormation(const std::string& text) { add("LineUp", 0, text); }
    void addBatch(const std::string& text) { add("randSwatch", 0, text); }

    void writeLists() const;

private:
    int add(const std::string& list, int idBase, const std::string& text);

    Job& m_job;
    std::map<std::string, std::vector<std::string>> m_lists;
};

inline int stepsIn(double seconds) {
    return static_cast<int>(std::lround(seconds * kStepsPerSecond));
}

}  // namespace bake
