/*
 * Takes readings at four points of a frame and writes a line only when the frame was slow, decoded
 * a file on the calling thread or was the first of a screen. The calls must come in the order
 * begin, handled, worked, end, on the game's thread, since each part is the difference between
 * neighbouring readings. Without the environment variable every call returns at once.
 */
#include "desktop/FrameWatch.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ThreadTime.h"
#include "engine/render/Texture.h"
#include "engine/render/UploadCost.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameTime.h"

using namespace engine;

namespace {

constexpr double kSlowFrameMs = 1000.0 / 60;

// The last few children of the scene, the topmost last: the screen and the dialogs over it.
std::string onTop() {
    std::string names;
    Scene* scene = runningScene();
    if (!scene) return names;
    const auto& children = scene->children();
    // The size is compared before subtracting because it is unsigned: five children start at index
    // 2, two start at 0.
    for (size_t at = children.size() > 3 ? children.size() - 3 : 0; at < children.size(); ++at) {
        names += " " + children[at]->className();
    }
    return names;
}

}  // namespace

// Being set is enough, even to an empty value.
FrameWatch::FrameWatch() : m_wanted(std::getenv("TIDELORN_TRACE") != nullptr) {}

void FrameWatch::begin() {
    if (!m_wanted) return;
    m_startCpuMs = threadMillis();
    m_startDecodes = Texture::filesDecodedByCaller();
    m_startedAt = std::chrono::steady_clock::now();
    m_handledCpuMs = m_workedCpuMs = m_startCpuMs;
}

void FrameWatch::handled() {
    if (!m_wanted) return;
    m_handledCpuMs = threadMillis();
    // Read after the events, so the picture costs cover the frame's work alone, while the count of
    // decodes, taken in begin, covers the whole frame.
    m_startUploadMs = UploadCost::msSpent();
    m_startFreeingMs = Texture::msFreeing();
}

void FrameWatch::worked() {
    if (!m_wanted) return;
    m_workedCpuMs = threadMillis();
    m_uploadMs = UploadCost::msSpent() - m_startUploadMs;
    m_freeingMs = Texture::msFreeing() - m_startFreeingMs;
}

void FrameWatch::end() {
    if (!m_wanted) return;
    const long frame = FrameTime::frame();
    const double endCpuMs = threadMillis();
    const double cpuMs = endCpuMs - m_startCpuMs;
    const size_t decodes = Texture::filesDecodedByCaller() - m_startDecodes;
    const Scene* scene = runningScene();
    // The exchange comes first so that the scene is remembered whatever the other tests say. The
    // test for children guards the front() below.
    const bool firstOfScreen = std::exchange(m_scene, scene) != scene && scene && !scene->children().empty();
    if (cpuMs <= kSlowFrameMs && decodes == 0 && !firstOfScreen) return;
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_startedAt).count();
    const double beganAt = std::chrono::duration<double>(m_startedAt.time_since_epoch()).count();
    char times[128];
    std::snprintf(times, sizeof times, "%.1f ms of the game's thread, %.1f ms by the wall, began at %.6f s", cpuMs,
                  wallMs, beganAt);
    if (firstOfScreen) log("first frame ", frame, " of ", scene->children().front()->className(), ": ", times);
    // A quick first frame without decodes has had its line and stops here; a slow one gets both
    // lines.
    if (cpuMs <= kSlowFrameMs && decodes == 0) return;
    char parts[160];
    // Events, work and drawing add up to the frame's processor time. The two picture figures are
    // part of the work and must not be added again.
    std::snprintf(parts, sizeof parts,
                  "events %.1f ms, work %.1f ms (pictures made and filled %.1f, given back %.1f), drawing %.1f ms",
                  m_handledCpuMs - m_startCpuMs, m_workedCpuMs - m_handledCpuMs, m_uploadMs, m_freeingMs,
                  endCpuMs - m_workedCpuMs);
    log("slow frame ", frame, ": ", times, ", ", decodes, " decodes",
        decodes ? " (the last " + Texture::lastFileDecodedByCaller() + ")" : std::string(), ", on top", onTop(), "; ",
        parts);
}

void FrameWatch::touchEnded(Point at) const {
    // Events are handled before the tick, so the count still stands at the previous frame; adding
    // one gives the number that end() will write for this frame.
    if (m_wanted)
        log("tap at ", static_cast<int>(at.x), " ", static_cast<int>(at.y), " in frame ", FrameTime::frame() + 1);
}
