// One 25 ms step of the simulation. The budget is 20 microseconds for 100 fish, growing linearly to 1000.
#include <benchmark/benchmark.h>

#include "foundation/config/ReadConfigThread.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/Fish_QX_Task.h"
#include "server/sim/Fishes_QX_Manage.h"

using namespace FishSpace;

namespace {

constexpr int kLevel = 1;

// A running level, topped up with further fish whenever some have left, so launching and erasing are measured too.
void SimulationStep(benchmark::State& state) {
    ReadConfigThread::share();
    FishConfInfo::InitConfInfo(kLevel);
    Fish_QX_Task::share()->readConfig(kLevel);
    std::vector<int> tracks;
    FishTrack::GetTrackIDByFishType(1, FishTrack::TrackType::Big, tracks);
    if (tracks.empty()) return state.SkipWithError("the content is not baked");

    Fishes_QX_Manage table;
    table.startLevel(kLevel);
    for (auto _ : state) {
        while (std::ssize(table.getVCFish()) < state.range(0)) {
            const int id = table.AddNowTollGateFishMaxID();
            table.CreateSingleTrackFish(
                {.mainId = id, .fishType = 1, .trackId = tracks[id % tracks.size()], .bigTrack = true});
        }
        table.Update(0, false);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(SimulationStep)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
