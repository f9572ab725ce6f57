// The rasteriser makes its code for each kind of drawing (each blend, with a texture or without, on the window or on
// a sheet, for textures whose sides are powers of two or not) with its compiler, on the game's thread, the first
// time that kind is drawn, wherever its cache of such code is empty, as on a newcomer's first start: 20 to 40 ms of
// the thread each, and the compiler's scratch memory freed among the pictures.
#pragma once

#include <span>

#include <SDL.h>

namespace engine {

// A blend that the renderer uses, where, and the alpha with which black drawn over opaque black leaves it as it was:
// clear for the blends that add or keep what is outside, opaque for those that replace or keep what is inside.
struct PreparedBlend {
    SDL_BlendMode mode;
    Uint8 unchangingAlpha;
    bool withoutTexture;  // Also drawn without a texture.
    bool onWindow;        // Also drawn on the window, not only on sheets.
};

// Draws every kind that the renderer uses once, on the window just cleared to opaque black and on a small sheet of
// its own, changing no pixel of the window, then gives the compiler's freed memory and its code back. Meant for the
// first frame, before any screen has loaded its pictures.
void prepareDrawingKinds(SDL_Renderer* context, std::span<const PreparedBlend> blends);

}  // namespace engine
