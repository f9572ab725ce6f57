/*
 * Draws one tiny triangle for each blend, with each size of texture and where asked without one,
 * so that the rasteriser compiles its code ahead of need. prepareDrawingKinds() makes the
 * textures, has drawEachKind() go through the blends on the current target and then on a small
 * sheet, puts the target back, and only then gives memory back.
 */
#include "engine/render/DrawingKinds.h"

#include <array>

#include "engine/core/FreedMemory.h"
#include "engine/render/CompilerCode.h"

namespace engine {
namespace {

// Whether each side is a power of two makes a kind of its own.
constexpr std::array<SDL_Point, 4> kTextureSizes{{{2, 2}, {3, 2}, {2, 3}, {3, 3}}};

void drawEachKind(SDL_Renderer* context, std::span<SDL_Texture* const> textures, std::span<const PreparedBlend> blends,
                  bool onWindow) {
    for (const auto [blend, unchangingAlpha, withoutTexture, alsoOnWindow] : blends) {
        // The window gets only the blends marked for it; the sheet gets them all.
        if (onWindow && !alsoOnWindow) continue;
        const SDL_Color color{0, 0, 0, unchangingAlpha};
        // Half of the corner pixel at most, and of a colour that does not change it.
        const std::array<SDL_Vertex, 3> corners{SDL_Vertex{{0, 0}, color, {0, 0}}, SDL_Vertex{{1, 0}, color, {1, 0}},
                                                SDL_Vertex{{0, 1}, color, {0, 1}}};
        if (withoutTexture) {
            SDL_SetRenderDrawBlendMode(context, blend);
            SDL_RenderGeometry(context, nullptr, corners.data(), corners.size(), nullptr, 0);
        }
        for (SDL_Texture* texture : textures) {
            SDL_SetTextureBlendMode(texture, blend);
            SDL_RenderGeometry(context, texture, corners.data(), corners.size(), nullptr, 0);
        }
    }
    SDL_RenderFlush(context);
}

}  // namespace

void prepareDrawingKinds(SDL_Renderer* context, std::span<const PreparedBlend> blends) {
    // Room for the largest texture, 3 by 3 at four bytes a pixel; one of 2 by 3 reads just the
    // first 24 bytes, in rows of 8.
    std::array<Uint8, 3 * 3 * 4> opaqueBlack{};
    for (size_t alpha = 3; alpha < opaqueBlack.size(); alpha += 4) opaqueBlack[alpha] = 255;
    std::array<SDL_Texture*, kTextureSizes.size()> textures{};
    for (size_t i = 0; i < textures.size(); ++i) {
        const auto [width, height] = kTextureSizes[i];
        textures[i] = SDL_CreateTexture(context, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        SDL_UpdateTexture(textures[i], nullptr, opaqueBlack.data(), width * 4);
    }
    // The target set on entry, null for the window itself; it is set again before the sheet is
    // destroyed.
    SDL_Texture* window = SDL_GetRenderTarget(context);
    drawEachKind(context, textures, blends, true);
    SDL_Texture* sheet = SDL_CreateTexture(context, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 4, 4);
    SDL_SetRenderTarget(context, sheet);
    drawEachKind(context, textures, blends, false);
    SDL_SetRenderTarget(context, window);
    SDL_DestroyTexture(sheet);
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    // Last, because the draws above are what run the compiler: a later compile would bring its
    // code back in.
    giveBackFreedMemory();
    letGoOfCompilerCode();
}

}  // namespace engine
