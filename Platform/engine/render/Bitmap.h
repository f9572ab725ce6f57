// Pixels in memory, with their colours already multiplied by their alpha.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Pixel&) const = default;
};

// A file's pixels as they are, or in shades of grey (Bitmap::makeGrey).
enum class Shade { Colour, Grey };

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
    bool savePng(const std::string& path) const;
    // The same in shades of grey, each pixel keeping its alpha.
    void makeGrey();
};

}  // namespace engine
