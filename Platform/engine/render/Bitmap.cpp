#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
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

// The same PNGs read row by row into stripes of their own: eight bits a channel with alpha, not interlaced, and with
// no colour space but the screen's, so that the rows are the file's as they are. False for any other file, or one
// that breaks off, with nothing left in `stripes`.
bool readPlainPngStripes(const std::string& path, size_t bytes, std::vector<Bitmap>& stripes) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    // Quiet: a file that cannot be read this way is read whole, which says why.
    const auto stop = [](png_structp png, png_const_charp) { png_longjmp(png, 1); };
    const auto passOver = [](png_structp, png_const_charp) {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stop, passOver);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Nothing between here and the reads below owns anything that a jump back would leave behind: the stripes are
    // the caller's.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        stripes.clear();
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    constexpr png_uint_32 kLargest = 16384;  // As large as a texture may be.
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const bool plain = png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP) == 0 &&
                       width <= kLargest && height <= kLargest;
    if (plain) {
        const size_t rowBytes = width * sizeof(Pixel);
        const auto rows = static_cast<png_uint_32>(std::max<size_t>((bytes + rowBytes - 1) / rowBytes, 1));
        for (png_uint_32 top = 0; top < height; top += rows) {
            stripes.emplace_back(static_cast<int>(width), static_cast<int>(std::min<png_uint_32>(rows, height - top)));
            for (int row = 0; row < stripes.back().height; ++row) {
                png_read_row(png, reinterpret_cast<png_bytep>(&stripes.back().pixels[static_cast<size_t>(row) * width]),
                             nullptr);
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return plain;
}

}  // namespace

std::optional<std::vector<Bitmap>> Bitmap::decodeStripes(const std::string& path, size_t bytes, std::string& error) {
    std::vector<Bitmap> stripes;
    if (!readPlainPngStripes(path, bytes, stripes)) {
        auto whole = decode(path, error);
        if (!whole) return std::nullopt;
        stripes.clear();
        stripes.push_back(std::move(*whole));
        return stripes;
    }
    for (Bitmap& stripe : stripes) {
        for (Pixel& pixel : stripe.pixels) premultiply(pixel);
    }
    return stripes;
}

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
