#include "engine/render/Display.h"

#include <SDL.h>
#include <malloc.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadTime.h"
#include "engine/scene/FrameTime.h"

namespace engine {
namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_context = nullptr;

// Pictures come and go in blocks of megabytes: each decoded file, and the rasteriser's own copy of each texture. By
// default malloc raises the size above which a block gets a mapping of its own each time such a block is freed, so
// that soon they all land on the heap, whose freed middle it keeps: after a table has loaded, tens of megabytes that
// nothing uses. With the size fixed, each block this large is given back to the system as it is freed.
void giveBackFreedPictures() {
#ifdef M_MMAP_THRESHOLD
    constexpr int kOwnMappingBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

bool open(const std::string& title, Uint32 windowFlags, Uint32 contextFlags) {
    giveBackFreedPictures();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(kDesignSize.width), static_cast<int>(kDesignSize.height),
                                windowFlags | SDL_WINDOW_OPENGL);
    if (g_window) g_context = SDL_CreateRenderer(g_window, -1, contextFlags | SDL_RENDERER_TARGETTEXTURE);
    return g_context != nullptr;
}

void openUnseen() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && open("", SDL_WINDOW_HIDDEN, 0)) return;
    log("cannot draw: ", SDL_GetError());
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

std::string Display::openWindow(const std::string& title, bool fullScreen) {
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    // Without a display SDL falls back to a driver that shows nothing; only somebody who asked for it wants that.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) return "there is no display";
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return open(title, flags, SDL_RENDERER_PRESENTVSYNC) ? "" : SDL_GetError();
}

SDL_Window* Display::window() {
    return g_window;
}

SDL_Renderer* Display::context() {
    if (!g_context) openUnseen();
    return g_context;
}

void Display::present() {
    const double began = threadMillis();
    SDL_RenderPresent(context());
    FrameTime::drew(threadMillis() - began);
}

}  // namespace engine
