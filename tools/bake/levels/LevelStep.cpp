/*
 * Runs the level step in its necessary order: the cast first, because traffic and formations look
 * up fish in it, and writeLists last, because it lists the files they added.
 */
#include "bake/levels/LevelStep.h"

#include "bake/levels/Formations.h"
#include "bake/levels/Traffic.h"

namespace bake {

namespace {

constexpr unsigned kBatchCount = 8;

}  // namespace

void bakeLevels(Job& job) {
    if (!std::filesystem::exists(job.art() / "levels")) return;

    const Cast cast(job);
    cast.writeLevels(job.outputs);

    SpawnFiles files(job);
    Traffic traffic(job, cast, files);
    for (unsigned seed = 1; seed <= kBatchCount; ++seed) files.addBatch(traffic.batch(seed));
    addFormations(job, cast, files);
    files.writeLists();
}

}  // namespace bake
