/*
 * Reads one pixel back, which makes SDL carry out its queued drawing before returning.
 */
#include "Timing.h"

#include <SDL.h>

#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"

void finishDrawing() {
    const SDL_Rect onePixel{0, 0, 1, 1};
    engine::Pixel pixel;
    SDL_RenderReadPixels(engine::Display::context(), &onePixel, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}
