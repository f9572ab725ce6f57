/*
 * Plays a recorded frame back with plain SDL calls and reads or compares what the window then
 * shows. The functions that draw or read work on the one renderer from Display::context(), so the
 * target, clip and colour that one of them sets stay in force for the next. For a check, the
 * window is cleared to the sentinel, the record is replayed, and the pixels read back are counted
 * against an earlier reading.
 */
#include "Replay.h"

#include <SDL.h>

#include "engine/render/Display.h"

using namespace engine;

// The replay hands recorded vertices to SDL through a cast, without copying them, so the two types
// must stay the same size.
static_assert(sizeof(FrameRecord::Vertex) == sizeof(SDL_Vertex));

void replay(const FrameRecord& frame) {
    SDL_Renderer* context = Display::context();
    for (const FrameRecord::Step& step : frame.steps) {
        switch (step.kind) {
            case FrameRecord::Kind::Target: {
                // The target comes first because SDL keeps the clip with the target. A step
                // without a clip passes null, which turns clipping off.
                SDL_SetRenderTarget(context, step.texture);
                const FrameRecord::Clip clip = step.clip.value_or(FrameRecord::Clip{});
                const SDL_Rect pixels{clip.x, clip.y, clip.width, clip.height};
                SDL_RenderSetClipRect(context, step.clip ? &pixels : nullptr);
                break;
            }
            case FrameRecord::Kind::Clear:
                SDL_SetRenderDrawColor(context, step.color.r, step.color.g, step.color.b, step.color.a);
                SDL_RenderClear(context);
                break;
            case FrameRecord::Kind::Geometry:
                // SDL takes the blend mode from the texture when there is one, and from the
                // renderer's draw state for plain coloured geometry.
                if (step.texture) SDL_SetTextureBlendMode(step.texture, static_cast<SDL_BlendMode>(step.blend));
                if (!step.texture) SDL_SetRenderDrawBlendMode(context, static_cast<SDL_BlendMode>(step.blend));
                SDL_RenderGeometry(context, step.texture, reinterpret_cast<const SDL_Vertex*>(step.vertices.data()),
                                   static_cast<int>(step.vertices.size()), step.indices.data(),
                                   static_cast<int>(step.indices.size()));
                break;
        }
    }
}

void clearToSentinel() {
    // A violet that none of the game's pictures holds.
    constexpr Pixel kSentinel{251, 3, 247, 255};
    SDL_Renderer* context = Display::context();
    SDL_SetRenderTarget(context, nullptr);
    SDL_RenderSetClipRect(context, nullptr);
    SDL_SetRenderDrawColor(context, kSentinel.r, kSentinel.g, kSentinel.b, kSentinel.a);
    SDL_RenderClear(context);
}

std::vector<Pixel> readWindow() {
    SDL_Renderer* context = Display::context();
    SDL_SetRenderTarget(context, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(context, &width, &height);
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height);
    SDL_RenderReadPixels(context, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         width * static_cast<int>(sizeof(Pixel)));
    return pixels;
}

size_t pixelsDiffering(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
    size_t differing = 0;
    // The length of a bounds the loop, so b must hold at least as many pixels.
    for (size_t i = 0; i < a.size(); ++i) differing += !(a[i] == b[i]);
    return differing;
}
