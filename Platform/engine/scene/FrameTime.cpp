#include "engine/scene/FrameTime.h"

#include <utility>

#include "engine/core/ThreadTime.h"

namespace engine {
namespace {

double g_began = 0;    // By the game's thread's processor time.
double g_drawMs = 0;   // The last frame's.
double g_drawing = 0;  // This frame's so far.
long g_frame = 0;

}  // namespace

double FrameTime::msLeft(double budgetMs) {
    return budgetMs - (threadMillis() - g_began) - g_drawMs;
}

void FrameTime::began() {
    g_began = threadMillis();
    g_drawMs = std::exchange(g_drawing, 0);
    ++g_frame;
}

long FrameTime::frame() {
    return g_frame;
}

void FrameTime::drew(double ms) {
    g_drawing += ms;
}

}  // namespace engine
