// Figures of speed for the scenarios under benchmarks/: how long a player waits, the slowest frame, the memory held,
// and how much faster than real time the driver plays.
//     given watch            from the start of the process, drawing every frame as a window would
//     watch                  from now on, drawing every frame;    watch unseen: without drawing, as the driver plays
//     print player ms        how long a player would have waited, at 60 frames a second, since the watch began
//     print worst frame us   the slowest frame since then, drawing included
//     print worst frame cpu us   the most processor time of the game's own thread on one frame since then
//                            either may name what was measured, which is printed with it: print worst frame us store
//     print speed            game time over wall time since then, in whole times
//     print resident mb      the memory that the process holds; print peak resident mb: the most it held since then
//     print peak moment      the frame after which that peak was last found higher: at a table or not, the classes
//                            on top of the scene, the pictures loaded and the pixels decoded waiting then
//     print decodes          the picture files that the game's thread decoded itself since then
//     print dialog wait frames   the frames drawn since then while a dialog that was asked for waited for its
//                            pictures; print dialog wait ms: how long a player saw them, at 60 frames a second
//     print loaded pictures  the files whose pixels are loaded: size, held or not, frames since drawn
//     print decoded waiting mb   what the worker has decoded and no texture has taken yet
//     print dialog wait sheets   the picture files that they waited for: size, and how long the worker decoded each
//     print pictures not decoded ahead   how many of those nobody had asked the worker for before their dialog opened
//     print decoding frames  each frame since then, anywhere, in which the game's thread decoded picture files
//                            itself, the first twenty: when, how many, the last of them, the node that drew it
//                            and what was on top
//     print table frames     the frames since then at a table, its first after its loading screen among them but
//                            its loading and its leaving aside (each with the touches and keys delivered before
//                            it), and of those:
//     print table worst frame cpu us   the most processor time of the game's thread on one, the driver's own aside
//     print table slow stretches   the stretches of ten seconds (600 frames) that held one over 16.7 ms
//     print table decodes    the picture files that the game's thread decoded itself in them
//     print table slow frames   each of them over 16.7 ms or with a decode, the slowest ten: when, how long (the
//                            game's thread's processor time, and the wall's), the files it decoded and the nodes
//                            that drew them, and the commits that it waited for the disk to land
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "QX_GameView/table/Table_QX_Layer.h"
#include "driver/Driver.h"
#include "engine/core/ThreadTime.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "foundation/dialog/DialogPictures.h"

using namespace engine;

namespace {

using Wall = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

const Wall::time_point g_processStart = Wall::now();

constexpr double kSlowFrameMs = kFrameMs;
constexpr long kStretchFrames = 600;

struct SlowFrame {
    long frame = 0;     // Since the watch started.
    double ms = 0;      // Of the game's thread's processor time.
    double wallMs = 0;  // By the wall clock, which a loaded machine stretches beyond the game's own work.
    size_t decodes = 0;
    std::string lastDecoded;
    std::string decodedFor;  // The path of the node that drew it, from the scene down.
    size_t commits = 0;      // Landed on the game's thread, the frame waiting for the disk.
    std::string onTop;       // The running scene's last children.
    double beganAt = 0;      // Seconds of the monotonic clock, which a profile (perf record -k CLOCK_MONOTONIC) shares.
};

// A frame in which the game's thread decoded picture files itself, wherever it was.
struct DecodingFrame {
    long frame = 0;  // Since the watch started.
    size_t decodes = 0;
    std::string lastDecoded;
    std::string decodedFor;  // The path of the node that drew it, from the scene down.
    std::string onTop;
};
constexpr size_t kDecodingFramesKept = 20;

// The frames that began and ended at the same table, and a table's first, which begins on its loading screen.
struct AtTable {
    const Table_QX_Layer* table = nullptr;  // At the start of the frame under way.
    Wall::time_point startedAt;
    double startCpuMs = 0;
    size_t startDecodes = 0;
    size_t startCommits = 0;
    long frames = 0;
    double worstCpuMs = 0;
    size_t decodes = 0;
    long slowStretches = 0;
    long lastSlowStretch = -1;
    std::vector<SlowFrame> slowFrames;
};

// The frame after which the kernel's peak of resident memory was last found higher, and what stood then.
struct PeakMoment {
    long kib = 0;
    long frame = 0;
    bool atTable = false;
    std::string onTop;
    double loadedMb = 0;   // The pictures whose pixels were loaded.
    double waitingMb = 0;  // What the worker had decoded and no texture had taken.
    double greyMb = 0;     // Of the loaded, the grey looks,
    size_t greyLooks = 0;  // so many.
};

struct Watch {
    Wall::time_point start = Wall::now();
    Wall::time_point lastFrame = start;
    double playerMs = 0;  // A frame takes as long as it takes, and at least its 1/60 s.
    double worstMs = 0;
    double lastFrameCpuMs = threadMillis();
    double worstCpuMs = 0;
    long frames = 0;
    bool draws = true;
    size_t decodesBefore = Texture::filesDecodedByCaller();
    long dialogWaitFrames = 0;
    double dialogWaitMs = 0;
    size_t decodesAtLastFrame = decodesBefore;
    std::vector<DecodingFrame> decodingFrames;
    AtTable atTable;
    PeakMoment peak;
};
Watch g_watch;

double millisecondsBetween(Wall::time_point from, Wall::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

long peakResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return 0;
}

std::string classesOnTop() {
    std::string onTop;
    const auto& children = runningScene()->children();
    for (size_t at = children.size() > 3 ? children.size() - 3 : 0; at < children.size(); ++at) {
        onTop += " " + children[at]->className();
    }
    return onTop;
}

double megabytesOf(const Texture& texture) {
    return texture.width() * texture.height() * 4.0 / (1 << 20);
}

double loadedPicturesMb() {
    double megabytes = 0;
    for (const Texture* texture : Texture::loadedFiles()) megabytes += megabytesOf(*texture);
    return megabytes;
}

// Read after the frame's own time is taken, so that it counts as the driver's work, not the game's.
void notePeak(PeakMoment& peak, long frame, bool atTable) {
    const long kib = peakResidentKib();
    if (kib <= peak.kib) return;
    peak = {kib, frame, atTable, classesOnTop(), loadedPicturesMb(), PictureCache::bytes() / double(1 << 20)};
    for (const Texture* texture : Texture::loadedFiles()) {
        if (!texture->isGrey()) continue;
        peak.greyMb += megabytesOf(*texture);
        ++peak.greyLooks;
    }
}

bool draws(Node& node, const std::string& path) {
    Renderer& renderer = Renderer::instance();
    return std::ranges::any_of(renderer.texturesDrawnBy([&] { node.visit(renderer, {}); }),
                               [&](const Texture* texture) { return texture->path() == path; });
}

std::string nameOf(const Node& node) {
    return node.name().empty() ? node.className() : node.className() + " " + node.name();
}

// The deepest node under the scene that draws the file, as it stands: where a picture that was not loaded came from.
std::string drawerOf(const std::string& path) {
    Node* node = runningScene();
    if (!node || !draws(*node, path)) return "";
    std::string drawer;
    for (Node* next = node; next;) {
        node = next;
        next = nullptr;
        for (Node* child : node->children()) {
            if (draws(*child, path)) {
                next = child;
                drawer += "/" + nameOf(*child);
                break;
            }
        }
    }
    return drawer;
}

void countAtTable(AtTable& atTable, long frame, double cpuMs, Wall::time_point now) {
    const Table_QX_Layer* table = Table_QX_Layer::current();
    if (!table || (atTable.table && atTable.table != table)) return;
    const double ms = cpuMs - atTable.startCpuMs;
    const size_t decodes = Texture::filesDecodedByCaller() - atTable.startDecodes;
    atTable.worstCpuMs = std::max(atTable.worstCpuMs, ms);
    atTable.decodes += decodes;
    if (ms > kSlowFrameMs || decodes > 0) {
        const std::string onTop = classesOnTop();
        const std::string& decoded = Texture::lastFileDecodedByCaller();
        atTable.slowFrames.push_back({frame, ms, millisecondsBetween(atTable.startedAt, now), decodes, decoded,
                                      decodes ? drawerOf(decoded) : "",
                                      Files::commitsLandedAtOnce() - atTable.startCommits, onTop,
                                      std::chrono::duration<double>(atTable.startedAt.time_since_epoch()).count()});
    }
    if (const long stretch = atTable.frames / kStretchFrames; ms > kSlowFrameMs && stretch != atTable.lastSlowStretch) {
        atTable.lastSlowStretch = stretch;
        ++atTable.slowStretches;
    }
    ++atTable.frames;
}

void startWatch(Driver& driver, Watch watch) {
    g_watch = watch;
    DialogPictures::forgetWaits();
    // The kernel's peak of resident memory starts again from what is held now.
    std::ofstream("/proc/self/clear_refs") << "5";
    driver.setFrameHook(
        [&driver, pictureWaitMs = driver.pictureWaitMs()]() mutable {
            if (g_watch.draws) {
                Director::instance().draw();
                Renderer::instance().finish();
            }
            const Wall::time_point now = Wall::now();
            const double frameMs = millisecondsBetween(std::exchange(g_watch.lastFrame, now), now);
            // A frame of the driver waits for the worker, where the game's frames would have gone on meanwhile.
            const double waitedMs = driver.pictureWaitMs() - std::exchange(pictureWaitMs, driver.pictureWaitMs());
            g_watch.worstMs = std::max(g_watch.worstMs, frameMs - waitedMs);
            const double cpuMs = threadMillis();
            g_watch.worstCpuMs = std::max(g_watch.worstCpuMs, cpuMs - std::exchange(g_watch.lastFrameCpuMs, cpuMs));
            g_watch.playerMs += std::max(frameMs, kFrameMs);
            ++g_watch.frames;
            if (DialogPictures::waiting() > 0) {
                ++g_watch.dialogWaitFrames;
                g_watch.dialogWaitMs += std::max(frameMs, kFrameMs);
            }
            const size_t decodes = Texture::filesDecodedByCaller();
            const size_t decodedNow = decodes - std::exchange(g_watch.decodesAtLastFrame, decodes);
            if (decodedNow > 0 && g_watch.decodingFrames.size() < kDecodingFramesKept) {
                const std::string& decoded = Texture::lastFileDecodedByCaller();
                g_watch.decodingFrames.push_back(
                    {g_watch.frames, decodedNow, decoded, drawerOf(decoded), classesOnTop()});
            }
            countAtTable(g_watch.atTable, g_watch.frames, cpuMs, Wall::now());
            const AtTable& atTable = g_watch.atTable;
            notePeak(g_watch.peak, g_watch.frames, atTable.table && atTable.table == Table_QX_Layer::current());
        },
        [&driver] {
            AtTable& atTable = g_watch.atTable;
            atTable.table = Table_QX_Layer::current();
            atTable.startedAt = Wall::now();
            // The touches and keys delivered since the last frame are this frame's, as a window's events are.
            atTable.startCpuMs = threadMillis() - driver.takeInputMs();
            atTable.startDecodes = Texture::filesDecodedByCaller();
            atTable.startCommits = Files::commitsLandedAtOnce();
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
const StepKind kDecodingFrames("print decoding frames", [](Driver&, Words&) {
    for (const DecodingFrame& frame : g_watch.decodingFrames) {
        std::cout << "decoding frame " << frame.frame << " at " << static_cast<double>(frame.frame) / 60
                  << " s: " << frame.decodes << " decodes, the last " << frame.lastDecoded << " drawn by "
                  << frame.decodedFor << "; on top:" << frame.onTop << std::endl;
    }
});
const Quantity kDialogWaitFrames("dialog wait frames", [](Driver&, Words& words) {
    takeName(words);
    return static_cast<int64_t>(g_watch.dialogWaitFrames);
});
const Quantity kDialogWaitMs("dialog wait ms", [](Driver&, Words& words) {
    takeName(words);
    return std::llround(g_watch.dialogWaitMs);
});
const Quantity kNotDecodedAhead("pictures not decoded ahead", [](Driver&, Words& words) {
    takeName(words);
    return static_cast<int64_t>(DialogPictures::notDecodedAhead());
});
const StepKind kDialogWaitSheets("print dialog wait sheets", [](Driver&, Words& words) {
    const std::string name = words.empty() ? "" : " " + words.word();
    double megabytes = 0;
    std::string files;
    for (const Texture* texture : DialogPictures::waitedFor()) {
        const double mb = megabytesOf(*texture);
        megabytes += mb;
        char line[256];
        std::snprintf(line, sizeof line, "\n    %s%s %dx%d %.1f MB, decoded in %.1f ms",
                      texture->path().substr(texture->path().rfind('/') + 1).c_str(),
                      texture->isGrey() ? " (grey)" : "", texture->width(), texture->height(), mb,
                      PictureCache::decodeMs(texture->path(), texture->look()));
        files += line;
    }
    char total[64];
    std::snprintf(total, sizeof total, "%.1f MB", megabytes);
    std::cout << "dialog wait sheets" << name << ": " << DialogPictures::waitedFor().size() << " files, " << total
              << files << std::endl;
});
const StepKind kLoadedPictures("print loaded pictures", [](Driver&, Words&) {
    std::vector<const Texture*> loaded = Texture::loadedFiles();
    std::ranges::sort(loaded, std::ranges::greater{},
                      [](const Texture* texture) { return texture->width() * texture->height(); });
    double megabytes = 0;
    for (const Texture* texture : loaded) {
        const double mb = megabytesOf(*texture);
        megabytes += mb;
        char line[256];
        std::snprintf(line, sizeof line, "loaded %s%s %.1f MB%s, drawn %llu frames ago",
                      texture->path().substr(texture->path().rfind('/') + 1).c_str(),
                      texture->isGrey() ? " (grey)" : "", mb, texture->isHeld() ? ", held" : "",
                      static_cast<unsigned long long>(texture->framesUndrawn()));
        std::cout << line << std::endl;
    }
    char total[64];
    std::snprintf(total, sizeof total, "%.1f MB", megabytes);
    std::cout << "loaded pictures: " << loaded.size() << " files, " << total << std::endl;
});
const StepKind kPeakMoment("print peak moment", [](Driver&, Words&) {
    const PeakMoment& peak = g_watch.peak;
    char line[200];
    std::snprintf(line, sizeof line,
                  "%ld MB after frame %ld (%.1f s), %s; loaded pictures %.1f MB (grey looks %.1f MB in %zu), decoded "
                  "waiting %.1f MB",
                  peak.kib >> 10, peak.frame, static_cast<double>(peak.frame) / 60,
                  peak.atTable ? "at a table" : "away from a table", peak.loadedMb, peak.greyMb, peak.greyLooks,
                  peak.waitingMb);
    std::cout << "peak moment: " << line << "; on top:" << peak.onTop << std::endl;
});
const Quantity kTableFrames("table frames", [](Driver&, Words&) { return g_watch.atTable.frames; });
const Quantity kTableWorstFrameCpu("table worst frame cpu us",
                                   [](Driver&, Words&) { return std::llround(g_watch.atTable.worstCpuMs * 1000); });
const Quantity kTableSlowStretches("table slow stretches",
                                   [](Driver&, Words&) { return g_watch.atTable.slowStretches; });
const Quantity kTableDecodes("table decodes",
                             [](Driver&, Words&) { return static_cast<int64_t>(g_watch.atTable.decodes); });
const StepKind kTableSlowFrames("print table slow frames", [](Driver&, Words&) {
    std::vector<SlowFrame> frames = g_watch.atTable.slowFrames;
    std::ranges::sort(frames, std::ranges::greater{}, &SlowFrame::ms);
    frames.resize(std::min<size_t>(frames.size(), 10));
    for (const SlowFrame& frame : frames) {
        std::cout << "table slow frame " << frame.frame << " at " << static_cast<double>(frame.frame) / 60
                  << " s: " << std::llround(frame.ms * 1000) << " us of the game's thread, "
                  << std::llround(frame.wallMs * 1000) << " us by the wall, " << frame.decodes << " decodes"
                  << (frame.decodes ? ", the last " + frame.lastDecoded + " drawn by " + frame.decodedFor : "") << ", "
                  << frame.commits << " commits at once; on top:" << frame.onTop << "; begun at " << std::fixed
                  << std::setprecision(6) << frame.beganAt << std::defaultfloat << std::endl;
    }
});
const Quantity kSpeed("speed", [](Driver&, Words&) {
    const double wallMs = millisecondsBetween(g_watch.start, Wall::now());
    return std::llround(static_cast<double>(g_watch.frames) * kFrameMs / std::max(wallMs, 1e-3));
});
const Quantity kPeakResident("peak resident mb", [](Driver&, Words& words) {
    takeName(words);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return static_cast<int64_t>(std::stoll(line.substr(6)) >> 10);
    }
    return int64_t{0};
});
const Quantity kDecodedWaiting("decoded waiting mb", [](Driver&, Words& words) {
    takeName(words);
    return static_cast<int64_t>(PictureCache::bytes() >> 20);
});
const Quantity kResident("resident mb", [](Driver&, Words& words) {
    takeName(words);
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) >> 20;
});

}  // namespace
