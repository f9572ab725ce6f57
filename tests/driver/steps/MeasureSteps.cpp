// Figures of speed for the scenarios under benchmarks/: how long a player waits, the slowest frame, the memory held,
// and how much faster than real time the driver plays.
//     given watch            from the start of the process, drawing every frame as a window would
//     watch                  from now on, drawing every frame;    watch unseen: without drawing, as the driver plays
//     print player ms        how long a player would have waited, at 60 frames a second, since the watch began
//     print worst frame us   the slowest frame since then, drawing included
//     print worst frame cpu us   the most processor time of the game's own thread on one frame since then
//                            either may name what was measured, which is printed with it: print worst frame us store
//     print speed            game time over wall time since then, in whole times
//     print resident mb      the memory that the process holds
//     print decodes          the picture files that the game's thread decoded itself since then
//     print dialog wait frames   the frames drawn since then while a dialog that was asked for waited for its
//                            pictures; print dialog wait ms: how long a player saw them, at 60 frames a second
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "foundation/dialog/DialogPictures.h"

using namespace engine;

namespace {

using Wall = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

const Wall::time_point g_processStart = Wall::now();

// What this thread has spent so far; the rasteriser's threads and other processes do not count.
double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

struct Watch {
    Wall::time_point start = Wall::now();
    Wall::time_point lastFrame = start;
    double playerMs = 0;  // A frame takes as long as it takes, and at least its 1/60 s.
    double worstMs = 0;
    double lastFrameCpuMs = threadMilliseconds();
    double worstCpuMs = 0;
    long frames = 0;
    bool draws = true;
    size_t decodesBefore = Texture::filesDecodedByCaller();
    long dialogWaitFrames = 0;
    double dialogWaitMs = 0;
};
Watch g_watch;

double millisecondsBetween(Wall::time_point from, Wall::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void startWatch(Driver& driver, Watch watch) {
    g_watch = watch;
    driver.setFrameHook([&driver, pictureWaitMs = driver.pictureWaitMs()]() mutable {
        if (g_watch.draws) {
            Director::instance().draw();
            Renderer::instance().finish();
        }
        const Wall::time_point now = Wall::now();
        const double frameMs = millisecondsBetween(std::exchange(g_watch.lastFrame, now), now);
        // A frame of the driver waits for the worker, where the game's frames would have gone on meanwhile.
        const double waitedMs = driver.pictureWaitMs() - std::exchange(pictureWaitMs, driver.pictureWaitMs());
        g_watch.worstMs = std::max(g_watch.worstMs, frameMs - waitedMs);
        const double cpuMs = threadMilliseconds();
        g_watch.worstCpuMs = std::max(g_watch.worstCpuMs, cpuMs - std::exchange(g_watch.lastFrameCpuMs, cpuMs));
        g_watch.playerMs += std::max(frameMs, kFrameMs);
        ++g_watch.frames;
        if (DialogPictures::waiting() > 0) {
            ++g_watch.dialogWaitFrames;
            g_watch.dialogWaitMs += std::max(frameMs, kFrameMs);
        }
    });
}

// Before the launch, so the process's own start counts too.
const StepKind kWatchFromStart("given watch", [](Driver& driver, Words&) {
    startWatch(driver, {.start = g_processStart,
                        .lastFrame = Wall::now(),
                        .playerMs = millisecondsBetween(g_processStart, Wall::now())});
});
const StepKind kWatch("watch",
                      [](Driver& driver, Words& words) { startWatch(driver, {.draws = !words.take("unseen")}); });

const Quantity kPlayerMs("player ms", [](Driver&, Words&) { return std::llround(g_watch.playerMs); });
// The name that a figure is printed under, if any.
void takeName(Words& words) {
    if (!words.empty()) words.word();
}

const Quantity kWorstFrame("worst frame us", [](Driver&, Words& words) {
    takeName(words);
    return std::llround(g_watch.worstMs * 1000);
});
const Quantity kWorstFrameCpu("worst frame cpu us", [](Driver&, Words& words) {
    takeName(words);
    return std::llround(g_watch.worstCpuMs * 1000);
});
const Quantity kDecodes("decodes", [](Driver&, Words& words) {
    takeName(words);
    return static_cast<int64_t>(Texture::filesDecodedByCaller() - g_watch.decodesBefore);
});
const Quantity kDialogWaitFrames("dialog wait frames", [](Driver&, Words& words) {
    takeName(words);
    return static_cast<int64_t>(g_watch.dialogWaitFrames);
});
const Quantity kDialogWaitMs("dialog wait ms", [](Driver&, Words& words) {
    takeName(words);
    return std::llround(g_watch.dialogWaitMs);
});
const Quantity kSpeed("speed", [](Driver&, Words&) {
    const double wallMs = millisecondsBetween(g_watch.start, Wall::now());
    return std::llround(static_cast<double>(g_watch.frames) * kFrameMs / std::max(wallMs, 1e-3));
});
const Quantity kResident("resident mb", [](Driver&, Words&) {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) >> 20;
});

}  // namespace
