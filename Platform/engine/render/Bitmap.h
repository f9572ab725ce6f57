// Pixels in memory, with their colours already multiplied by their alpha.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Pixel&) const = default;
};

// A file's pixels as they are, or in shades of grey (Bitmap::makeGrey).
enum class Shade { Colour, Grey };

// A rectangle of a file's pixels, counted from its top left; empty for the whole file.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;

    bool isWhole() const { return width <= 0 || height <= 0; }
    auto operator<=>(const PixelBox&) const = default;
};

// What of a file is asked for, and in which shade: a picture of a sheet in grey is only its own part of the sheet.
struct Look {
    Shade shade = Shade::Colour;
    PixelBox part;

    Look() = default;
    Look(Shade s, PixelBox p = {}) : shade(s), part(p) {}  // NOLINT(google-explicit-constructor): a shade is a look.
    auto operator<=>(const Look&) const = default;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // Rows from the top.

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

    // Counted from the bottom left, like everything on the screen.
    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(height - 1 - y) * width + x]; }
    Pixel at(int x, int y) const { return pixels[static_cast<size_t>(height - 1 - y) * width + x]; }

    // A PNG or JPEG file; reports one that cannot be read.
    static std::optional<Bitmap> load(const std::string& path);
    // The same without the report, for any thread: says why in `error`.
    static std::optional<Bitmap> decode(const std::string& path, std::string& error);
    // Parts of a file, each a bitmap of its own, in one pass over the file; nothing when it cannot be read. A PNG as
    // the baker writes them is read a row at a time, so that no more than a row of the rest of it is ever held: a
    // grey look of a few buttons costs their pixels, not their sheet's.
    static std::optional<std::vector<Bitmap>> decodeParts(const std::string& path, std::span<const PixelBox> parts,
                                                          std::string& error);
    // The part of it, or all of it for a whole part; a part reaching beyond it is cut to it.
    Bitmap cut(const PixelBox& part) const;
    bool savePng(const std::string& path) const;
    // The same in shades of grey, each pixel keeping its alpha.
    void makeGrey();
};

}  // namespace engine
