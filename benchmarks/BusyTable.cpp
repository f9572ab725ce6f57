// Whole frames of a busy table: four seats firing into 150, 300 and 1,000 fish. The budgets: updating and submitting
// the drawing takes 2 ms at the median and 4 ms at the 99th percentile, in 60 draw calls, and the process holds at most
// 300 MB at any moment from the table's loading on, or the run fails. No frame from the table's opening on, its effects
// met for the first time included, takes the game's thread more than one frame at 60 Hz. Each frame's drawing is
// recorded and drawn again from the record with SDL alone into a window cleared to a colour that no frame has; the
// whole frame takes at most 1.1 times that replay, which shows the rasteriser's work without the swings of the
// machine's load, and the replay matches the frame to the pixel. Every fish and shadow on the screen reaches the frame,
// as the fish themselves say. With $TIDELORN_SHOTS it keeps a picture of the table.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "FishSeen.h"
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "Replay.h"
#include "Timing.h"
#include "driver/Driver.h"
#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UploadCost.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/LayoutLayer.h"
#include "foundation/state/CGlobalUnits.h"
#include "lobby/scene/GameScene.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "server/sim/RandInt.h"

using namespace engine;
using namespace FishSpace;

namespace {

constexpr int kLevel = 3;
constexpr int kWarmUpFrames = 900;
// Enough to fill the water within the warm-up however many fish it holds.
constexpr size_t kFishAddedPerFrame = 8;
constexpr float kFrameSeconds = 1.0f / 60;
// Reading back a whole frame takes a few milliseconds, so only every so many frames are compared.
constexpr size_t kComparedEvery = 30;
// What the process may hold at any moment from the table's loading on, in MB of 2^20 bytes.
constexpr double kResidentBudgetMb = 300;

// The game's frame finished as a window's is, so that the game counts the wait in what drawing its frame took; the
// replay's is finished with finishDrawing(), which the game does not count.
void finishFrame() {
    Renderer::instance().finish();
}

double peakResidentMegabytes();

// Seconds of the monotonic clock, which a profile (perf record -k CLOCK_MONOTONIC) shares.
double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct SlowFrame {
    double ms = 0;  // Of the game's thread's processor time.
    double wallMs = 0;
    size_t frame = 0;
    double beganAt = 0;  // By the monotonic clock.
};

// The most processor time of the game's own thread that one frame took, and which frame it was, counted from 0.
struct WorstFrame {
    static constexpr size_t kSlowestKept = 5;

    double ms = 0;
    size_t frame = 0;
    size_t frames = 0;
    std::vector<SlowFrame> slowest;  // The slowest frames, slowest first.

    // The frame after which the kernel's peak of resident memory was last found higher, and that peak.
    size_t peakFrame = 0;
    double peakMb = 0;

    template <typename Work>
    void time(const Work& work) {
        const double beganAt = monotonicSeconds();
        double took = 0;
        const double wallMs = millisecondsOf([&] { took = threadMillisecondsOf(work); });
        if (took > ms) {
            ms = took;
            frame = frames;
        }
        keepIfSlow({took, wallMs, frames, beganAt});
        // Read outside the frame's time.
        if (const double peak = peakResidentMegabytes(); peak > peakMb) {
            peakMb = peak;
            peakFrame = frames;
        }
        ++frames;
    }

    void keepIfSlow(const SlowFrame& slow) {
        if (slowest.size() == kSlowestKept && slow.ms <= slowest.back().ms) return;
        if (slowest.size() == kSlowestKept) slowest.pop_back();
        slowest.insert(std::ranges::upper_bound(slowest, slow.ms, std::ranges::greater{}, &SlowFrame::ms), slow);
    }

    // On the error stream, so that a profile of the run can be cut at them.
    void print(size_t fish) const {
        for (const SlowFrame& slow : slowest) {
            std::fprintf(stderr,
                         "slow frame at %zu fish: frame %zu, %.2f ms of the game's thread, %.2f ms by the wall, "
                         "began at %.6f s\n",
                         fish, slow.frame, slow.ms, slow.wallMs, slow.beganAt);
        }
    }
};

// Through its loading screen, each frame drawn and finished as in a window, unless nothing is to be drawn.
Table_QX_Layer& openTable(WorstFrame& loading, bool drawn = true) {
    Date_QX_Helper::setWebTime(Clock::now());
    EveryTask_QX_Helper::share()->initCfg();
    Fishes_QX_ManageServer::share()->UpdateServerScore(3'000'000 - Fishes_QX_ManageServer::getRealScore());
    if (drawn) Display::context();  // The window is there before the table, as in the game.
    GameLoad_QX_Layer::open(kLevel);
    while (!Table_QX_Layer::current()) {
        loading.time([drawn] {
            Director::instance().tick(kFrameSeconds);
            if (!drawn) return;
            Director::instance().draw();
            finishFrame();
        });
    }

    Table_QX_Layer& table = *Table_QX_Layer::current();
    table.gunLayer()->pausePlayer();
    for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
        if (Table_QX_Layer::getState(chair) == UserState::Empty) table.hud()->comeIn(chair);
    }
    return table;
}

// A copy of one of its ordinary fish, unless the water holds `fish` already.
void addFish(const Table_QX_Layer& table, size_t fish) {
    Fishes_QX_ManageServer& server = *Fishes_QX_ManageServer::share();
    if (table.fishLayer()->activeObjects().size() >= fish || server.getVCFish().empty()) return;
    FishSetup setup = RandElement(server.getVCFish())->setup();
    if (setup.specialKind != FishKind::Ordinary) return;
    setup = {.mainId = server.AddNowTollGateFishMaxID(),
             .fishType = setup.fishType,
             .trackId = setup.trackId,
             .bigTrack = setup.bigTrack,
             .offsetX = RandInt(-60, 60),
             .offsetY = RandInt(-120, 120)};
    server.CreateFish(server.CreateSingleTrackFish(setup), 0);
}

// Tops the table up with copies of its ordinary fish, a few a frame.
void restock(const Table_QX_Layer& table, size_t fish) {
    for (size_t added = 0; added < kFishAddedPerFrame; ++added) addFish(table, fish);
}

// Fires from every seat and updates; gives the update's processor time, the shots included.
double updateFrame(const Table_QX_Layer& table) {
    return threadMillisecondsOf([&] {
        for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
            table.gunLayer()->QX_fire(chair, Point(RandInt(100, 1036), RandInt(200, 440)));
        }
        Director::instance().tick(kFrameSeconds);
    });
}

// The same, then submits the drawing.
double playFrame(const Table_QX_Layer& table) {
    const double update = updateFrame(table);
    Director::instance().draw();
    return update;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The kernel's peak of resident memory starts again from what is held now.
void restartPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The most held since the peak last started again.
double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

double percentile(std::vector<double> values, size_t percent) {
    std::ranges::sort(values);
    return values[(values.size() - 1) * percent / 100];
}

void BusyTable(benchmark::State& state) {
    const auto fishWanted = static_cast<size_t>(state.range(0));
    WorstFrame loading, worst;
    restartPeakResident();
    const Table_QX_Layer& table = openTable(loading);
    const size_t decodedBefore = Texture::filesDecodedByCaller();
    const auto prepareFrame = [&table, fishWanted] {
        restock(table, fishWanted);
        // A dialog that the table opens by itself (the activities, 5 s in) goes once it has shown, its pictures
        // loaded as they would be while the table plays.
        if (DialogPictures::waiting() > 0) return;
        for (Node* dialog : runningScene()->childrenOfType<LayoutLayer>()) dialog->removeFromParent();
    };
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        prepareFrame();
        // As a window's frames are: frames never waited for queue up in a software rasteriser, which keeps the
        // memory of every queued frame to the end of the process (480 MB more at this table).
        worst.time([&table] {
            playFrame(table);
            finishFrame();
        });
    }

    FrameRecord record;
    std::vector<double> submission, update, whole, wholeWork, replayed, replayedWork, ratios, workRatios, drawCalls,
        fish;
    size_t compared = 0, differing = 0, fishShown = 0, fishMissing = 0;
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetRendererOutputSize(Display::context(), &pixelWidth, &pixelHeight);
    for (auto _ : state) {
        prepareFrame();
        Renderer::instance().recordNextFrame(&record);
        worst.time([&] {
            wholeWork.push_back(processorMillisecondsOf([&] {
                submission.push_back(millisecondsOf([&] { update.push_back(playFrame(table)); }));
                whole.push_back(submission.back() + millisecondsOf(finishFrame));
            }));
        });
        drawCalls.push_back(Renderer::instance().drawCalls());
        fish.push_back(static_cast<double>(table.fishLayer()->activeObjects().size()));
        const bool comparing = submission.size() % kComparedEvery == 1;
        const std::vector<Pixel> drawn = comparing ? readWindow() : std::vector<Pixel>{};
        if (comparing) {
            const FishSeen seen =
                fishSeenIn(table, record, static_cast<float>(pixelHeight), Renderer::instance().pixelDensity());
            fishShown += seen.shown;
            fishMissing += seen.missing;
        }

        clearToSentinel();
        finishDrawing();
        replayedWork.push_back(processorMillisecondsOf([&] {
            replayed.push_back(millisecondsOf([&] {
                replay(record);
                finishDrawing();
            }));
        }));
        ratios.push_back(whole.back() / replayed.back());
        workRatios.push_back(wholeWork.back() / replayedWork.back());
        if (comparing) {
            differing += pixelsDiffering(drawn, readWindow());
            ++compared;
        }
    }
    state.counters["fish"] = percentile(fish, 50);
    state.counters["median_ms"] = percentile(submission, 50);
    state.counters["p99_ms"] = percentile(submission, 99);
    state.counters["most_draw_calls"] = percentile(drawCalls, 100);
    // From the table's first frame on, the warm-up included, and on the loading screen before it.
    state.counters["worst_ms"] = worst.ms;
    // The activities that the table opens by itself come about 300 frames in.
    state.counters["worst_frame"] = static_cast<double>(worst.frame);
    state.counters["loading_worst_ms"] = loading.ms;
    worst.print(fishWanted);
    // What making and filling a texture cost the game's thread lately, as the dialogs' pictures are sized by it.
    state.counters["making_ms_per_mb"] = UploadCost::makingMsPerMb();
    state.counters["filling_ms_per_mb"] = UploadCost::fillingMsPerMb();
    state.counters["table_decodes"] = static_cast<double>(Texture::filesDecodedByCaller() - decodedBefore);
    state.counters["update_us_per_fish"] = 1000 * percentile(update, 50) / std::max(percentile(fish, 50), 1.0);
    // Medians; the ratios are the medians of each frame's against its own replay.
    state.counters["frame_ms"] = percentile(whole, 50);
    state.counters["replay_ms"] = percentile(replayed, 50);
    state.counters["replay_ratio"] = percentile(ratios, 50);
    // The same in processor time, summed over the rasteriser's threads: what the frame asks of the machine.
    state.counters["frame_cpu_ms"] = percentile(wholeWork, 50);
    state.counters["replay_cpu_ms"] = percentile(replayedWork, 50);
    state.counters["replay_cpu_ratio"] = percentile(workRatios, 50);
    state.counters["replay_frames_compared"] = static_cast<double>(compared);
    state.counters["replay_pixels_differing"] = static_cast<double>(differing);
    // Over the compared frames: the fish and shadows on the screen, and those whose picture the frame left out.
    state.counters["fish_shown"] = static_cast<double>(fishShown);
    state.counters["fish_missing"] = static_cast<double>(fishMissing);
    if (fishMissing > 0) {
        const std::string fault = std::to_string(fishMissing) + " of " + std::to_string(fishShown) +
                                  " fish and shadows on the screen did not reach the frame";
        state.SkipWithError(fault.c_str());
    }
    state.counters["resident_mb"] = residentMegabytes();
    // From the loading screen on, the table's pictures coming in and the fish filling the water, and the table's frame
    // after which it was last higher (0 also for the loading screen's), counted as worst_frame is.
    const double peak = peakResidentMegabytes();
    state.counters["peak_resident_mb"] = peak;
    state.counters["peak_frame"] = static_cast<double>(loading.peakMb >= worst.peakMb ? 0 : worst.peakFrame);
    if (peak > kResidentBudgetMb) {
        char fault[96];
        std::snprintf(fault, sizeof fault, "the process held %.1f MB at its peak, over the %.0f MB that it may", peak,
                      kResidentBudgetMb);
        state.SkipWithError(fault);
    }

    // The table as it looked, to hold beside the same frame after a change to the drawing.
    if (const auto prefix = shotPrefixOfTest("benchmark")) {
        prepareFrame();
        playFrame(table);
        Renderer::instance().readFrame().savePng(*prefix + "busy-table-" + std::to_string(fishWanted) + ".png");
    }

    // The next table starts as this one did, with none of its pictures loaded.
    Director::instance().replaceScene(GameScene::create());
    Director::instance().tick(kFrameSeconds);
    Pictures::unloadAll();
}
BENCHMARK(BusyTable)->Arg(150)->Arg(300)->Arg(1000)->Iterations(1800)->Unit(benchmark::kMillisecond);

// Between two frames at the table the rasteriser's threads stream the frame's pixels and textures through the
// caches, so that each update finds little of the scene there. This does the same to the caches.
void coolCaches() {
    constexpr size_t kLine = 64;
    static std::vector<uint8_t> pixels(64 << 20);
    for (size_t at = 0; at < pixels.size(); at += kLine) ++pixels[at];
}

// The update alone at a table of 1,000 fish, nothing drawn: the part of the frame that grows with the fish, without
// the rasteriser's threads beside it but with the caches cooled as they leave them. Run under callgrind with
// --toggle-collect='engine::Director::tick*', it counts the update's instructions, which the machine's load does not
// change.
void BusyTableUpdate(benchmark::State& state) {
    const auto fishWanted = static_cast<size_t>(state.range(0));
    WorstFrame loading;
    const Table_QX_Layer& table = openTable(loading, false);
    for (size_t frame = 0; frame < 2 * fishWanted / kFishAddedPerFrame; ++frame) {
        restock(table, fishWanted);
        updateFrame(table);
    }
    std::vector<double> update, fish;
    for (auto _ : state) {
        restock(table, fishWanted);
        coolCaches();
        update.push_back(updateFrame(table));
        fish.push_back(static_cast<double>(table.fishLayer()->activeObjects().size()));
    }
    state.counters["fish"] = percentile(fish, 50);
    state.counters["update_us_per_fish"] = 1000 * percentile(update, 50) / std::max(percentile(fish, 50), 1.0);
    Director::instance().replaceScene(GameScene::create());
    Director::instance().tick(kFrameSeconds);
}
BENCHMARK(BusyTableUpdate)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
