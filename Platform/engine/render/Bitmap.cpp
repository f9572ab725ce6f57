#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/core/Content.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

void premultiply(Pixel& pixel) {
    if (pixel.a == 255) return;
    const auto scale = [alpha = pixel.a](uint8_t value) { return static_cast<uint8_t>((value * alpha + 127) / 255); };
    pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

}  // namespace

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    const Surface file(IMG_Load(path.c_str()), SDL_FreeSurface);
    const Surface rgba(file ? SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba) {
        reportBroken(path, SDL_GetError());
        return std::nullopt;
    }
    Bitmap bitmap(rgba->w, rgba->h);
    SDL_memcpy(bitmap.pixels.data(), rgba->pixels, bitmap.pixels.size() * sizeof(Pixel));
    for (Pixel& pixel : bitmap.pixels) premultiply(pixel);
    return bitmap;
}

bool Bitmap::savePng(const std::string& path) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                             width * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
