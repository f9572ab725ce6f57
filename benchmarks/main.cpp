// Runs the benchmarks on the baked content, with an empty data folder and a fixed clock and seed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "foundation/app/AppDelegate.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // Debian's Google Benchmark library warns that it was built for debugging; this says how the game was built.
    benchmark::AddCustomContext("tidelorn_build", TIDELORN_BUILD);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::string dataFolder = fs::temp_directory_path() / "tidelorn-benchmarks-XXXXXX";
    if (!mkdtemp(dataFolder.data()) || !engine::Files::setWritableFolder(dataFolder)) return 1;
    engine::Files::setAssetRoot(fs::canonical("/proc/self/exe").parent_path() / "Resources");
    AppDelegate::setSearchPaths();
    engine::Clock::useVirtualTime(1'803'895'200);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The writer may still have the last frame's commit: the folder goes only once it is on disk, or the commit
    // would fail under it.
    engine::Files::finishSaves();
    std::error_code ignored;
    fs::remove_all(dataFolder, ignored);
}
