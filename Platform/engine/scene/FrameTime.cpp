#include "engine/scene/FrameTime.h"

#include "engine/core/ThreadTime.h"

namespace engine {
namespace {

double g_began = 0;   // By the game's thread's processor time.
double g_drawMs = 0;  // The last frame's.

}  // namespace

double FrameTime::msLeft(double budgetMs) {
    return budgetMs - (threadMillis() - g_began) - g_drawMs;
}

void FrameTime::began() {
    g_began = threadMillis();
}

void FrameTime::drawn(double ms) {
    g_drawMs = ms;
}

}  // namespace engine
