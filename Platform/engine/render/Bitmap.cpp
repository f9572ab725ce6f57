#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/Content.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

void premultiply(Pixel& pixel) {
    if (pixel.a == 255) return;
    const auto scale = [alpha = pixel.a](uint8_t value) { return static_cast<uint8_t>((value * alpha + 127) / 255); };
    pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

constexpr png_uint_32 kLargest = 16384;  // As large as a texture may be.

// Whether the file is a PNG of eight bits a channel with alpha in the colours of the screen, as the baker writes them
// all, and no larger than a texture may be: one that libpng hands over as it is. Its size, when it is.
std::optional<std::pair<int, int>> plainPngSize(png_image& image) {
    if (image.format != PNG_FORMAT_RGBA || (image.flags & PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB) != 0 ||
        image.width > kLargest || image.height > kLargest) {
        return std::nullopt;
    }
    return std::pair(static_cast<int>(image.width), static_cast<int>(image.height));
}

// A plain PNG read straight into the bitmap's rows: by way of a surface, each picture was held twice while it was
// copied over, and a worker decoding a table's largest sheet held 13 MB more for it. Nothing for any other file,
// which SDL reads.
std::optional<Bitmap> readPlainPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    const auto size = plainPngSize(image);
    if (!size) {
        png_image_free(&image);
        return std::nullopt;
    }
    Bitmap bitmap(size->first, size->second);
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

// A plain PNG read a row at a time. libpng leaves a failed call by a long jump back to the frame that set it up, so
// the frames that call it below hold nothing that has a destructor to run.
struct PngRows {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;

    ~PngRows() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

bool beginRows(PngRows& rows) {
    if (setjmp(png_jmpbuf(rows.png))) return false;
    png_init_io(rows.png, rows.file);
    png_read_info(rows.png, rows.info);
    return png_get_interlace_type(rows.png, rows.info) == PNG_INTERLACE_NONE &&
           png_get_bit_depth(rows.png, rows.info) == 8 &&
           png_get_color_type(rows.png, rows.info) == PNG_COLOR_TYPE_RGB_ALPHA;
}

bool readRow(PngRows& rows, png_bytep row) {
    if (setjmp(png_jmpbuf(rows.png))) return false;
    png_read_row(rows.png, row, nullptr);
    return true;
}

// The parts of a plain PNG, read a row at a time; nothing for any other file, or a part beyond it.
std::optional<std::vector<Bitmap>> readPlainPngParts(const std::string& path, std::span<const PixelBox> parts) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    const auto size = plainPngSize(image);
    png_image_free(&image);
    if (!size) return std::nullopt;
    const auto [width, height] = *size;
    std::vector<Bitmap> cuts;
    int lastRow = 0;
    for (const PixelBox& part : parts) {
        const PixelBox box = part.isWhole() ? PixelBox{0, 0, width, height} : part;
        if (box.x < 0 || box.y < 0 || box.x + box.width > width || box.y + box.height > height) return std::nullopt;
        cuts.emplace_back(box.width, box.height);
        lastRow = std::max(lastRow, box.y + box.height);
    }

    PngRows rows;
    rows.file = std::fopen(path.c_str(), "rb");
    if (!rows.file) return std::nullopt;
    rows.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!rows.png) return std::nullopt;
    rows.info = png_create_info_struct(rows.png);
    if (!rows.info || !beginRows(rows) || png_get_image_width(rows.png, rows.info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(rows.png, rows.info) != static_cast<png_uint_32>(height)) {
        return std::nullopt;
    }
    std::vector<Pixel> row(static_cast<size_t>(width));
    for (int y = 0; y < lastRow; ++y) {
        if (!readRow(rows, reinterpret_cast<png_bytep>(row.data()))) return std::nullopt;
        for (size_t index = 0; index < cuts.size(); ++index) {
            const PixelBox& box = parts[index].isWhole() ? PixelBox{0, 0, width, height} : parts[index];
            if (y < box.y || y >= box.y + box.height) continue;
            std::copy_n(row.begin() + box.x, box.width,
                        cuts[index].pixels.begin() + static_cast<ptrdiff_t>(y - box.y) * box.width);
        }
    }
    return cuts;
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

std::optional<std::vector<Bitmap>> Bitmap::decodeParts(const std::string& path, std::span<const PixelBox> parts,
                                                       std::string& error) {
    auto cuts = readPlainPngParts(path, parts);
    if (!cuts) {
        const std::optional<Bitmap> whole = decode(path, error);
        if (!whole) return std::nullopt;
        cuts.emplace();
        for (const PixelBox& part : parts) cuts->push_back(whole->cut(part));
        return cuts;
    }
    for (Bitmap& cut : *cuts) {
        for (Pixel& pixel : cut.pixels) premultiply(pixel);
    }
    return cuts;
}

Bitmap Bitmap::cut(const PixelBox& part) const {
    if (part.isWhole()) return *this;
    const int left = std::clamp(part.x, 0, width), top = std::clamp(part.y, 0, height);
    const int right = std::clamp(part.x + part.width, left, width),
              bottom = std::clamp(part.y + part.height, top, height);
    Bitmap piece(right - left, bottom - top);
    for (int y = top; y < bottom; ++y) {
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width + left, piece.width,
                    piece.pixels.begin() + static_cast<ptrdiff_t>(y - top) * piece.width);
    }
    return piece;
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
