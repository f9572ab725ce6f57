// The window's own account of its slow frames, written where the game's trace goes (TIDELORN_TRACE): each frame
// whose game thread took more than 16.7 ms of processor time, or that decoded a picture file on that thread, is a
// line with its number, both times, when it began by the monotonic clock (which a profile taken with
// `perf record -k CLOCK_MONOTONIC` shares), the files decoded and the screens and dialogs on top of the scene. So is
// the first frame of each screen, however long it took, with the screen's name. A slow frame's line also parts its
// processor time: the events, the frame's work (and in it the pictures' storage made, filled and given back), and
// the drawing with its presenting. A touch's end is a line too, with the frame it came in, so that a dialog's wait
// from its tap to showing can be counted (a dialog's line as it shows names its frame by the same count).
#pragma once

#include <chrono>
#include <cstddef>

#include "engine/core/Geometry.h"

namespace engine {
class Scene;
}

class FrameWatch {
public:
    FrameWatch();

    // Around one frame's events, work and picture: begun, its events handled, its work done, its picture presented.
    void begin();
    void handled();
    void worked();
    void end();
    void touchEnded(engine::Point at) const;

private:
    bool m_wanted;
    const engine::Scene* m_scene = nullptr;  // Running at the end of the last frame.
    double m_startCpuMs = 0;
    double m_handledCpuMs = 0;
    double m_workedCpuMs = 0;
    double m_startUploadMs = 0;
    double m_startFreeingMs = 0;
    double m_uploadMs = 0;  // In the frame's work.
    double m_freeingMs = 0;
    size_t m_startDecodes = 0;
    std::chrono::steady_clock::time_point m_startedAt;
};
