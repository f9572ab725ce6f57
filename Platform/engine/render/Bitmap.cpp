#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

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

// A PNG of eight bits a channel with alpha in the colours of the screen, as the baker writes them all, read straight
// into the bitmap's rows: by way of a surface, each picture was held twice while it was copied over, and a worker
// decoding a table's largest sheet held 13 MB more for it. Nothing for any other file, which SDL reads.
std::optional<Bitmap> readPlainPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    constexpr png_uint_32 kLargest = 16384;  // As large as a texture may be.
    if (image.format != PNG_FORMAT_RGBA || (image.flags & PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB) != 0 ||
        image.width > kLargest || image.height > kLargest) {
        png_image_free(&image);
        return std::nullopt;
    }
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

}  // namespace

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    std::string error;
    auto bitmap = decode(path, error);
    if (!bitmap) reportBroken(path, error);
    return bitmap;
}

std::optional<Bitmap> Bitmap::decode(const std::string& path, std::string& error) {
    if (auto plain = readPlainPng(path)) {
        for (Pixel& pixel : plain->pixels) premultiply(pixel);
        return plain;
    }
    Surface rgba(IMG_Load(path.c_str()), SDL_FreeSurface);
    // Baked pictures come in the right order of bytes already; converting them would only copy them once more.
    if (rgba && rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Bitmap bitmap(rgba->w, rgba->h);
    const size_t row = bitmap.width * sizeof(Pixel);
    for (int y = 0; y < bitmap.height; ++y) {
        SDL_memcpy(&bitmap.pixels[static_cast<size_t>(y) * bitmap.width],
                   static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
    }
    for (Pixel& pixel : bitmap.pixels) premultiply(pixel);
    return bitmap;
}

void Bitmap::makeGrey() {
    for (Pixel& pixel : pixels) {
        const auto shade = static_cast<uint8_t>((pixel.r * 70 + pixel.g * 125 + pixel.b * 35) >> 8);
        pixel = {shade, shade, shade, pixel.a};
    }
}

bool Bitmap::savePng(const std::string& path) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                             width * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
