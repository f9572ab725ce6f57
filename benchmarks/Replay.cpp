#include "Replay.h"

#include "engine/render/Display.h"

using namespace engine;

void replay(const FrameRecord& frame) {
    SDL_Renderer* context = Display::context();
    for (const FrameRecord::Step& step : frame.steps) {
        switch (step.kind) {
            case FrameRecord::Kind::Target:
                SDL_SetRenderTarget(context, step.texture);
                SDL_RenderSetClipRect(context, step.clip ? &*step.clip : nullptr);
                break;
            case FrameRecord::Kind::Clear:
                SDL_SetRenderDrawColor(context, step.color.r, step.color.g, step.color.b, step.color.a);
                SDL_RenderClear(context);
                break;
            case FrameRecord::Kind::Geometry:
                if (step.texture) SDL_SetTextureBlendMode(step.texture, step.blend);
                if (!step.texture) SDL_SetRenderDrawBlendMode(context, step.blend);
                SDL_RenderGeometry(context, step.texture, step.vertices.data(), static_cast<int>(step.vertices.size()),
                                   step.indices.data(), static_cast<int>(step.indices.size()));
                break;
        }
    }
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
