// Pixels in memory (premultiplied ARGB), and the ways the baker combines them.
// An empty image stands for a picture that could not be drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

using Insets = std::array<int, 4>;  // Left, top, right, bottom; all 0 for a picture that is not nine-sliced.

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where and how one image lies on another.
struct Placement {
    double x = 0, y = 0;  // Of its centre.
    double degrees = 0;   // Clockwise.
    double opacity = 1;
    bool flipX = false, flipY = false;
    bool additive = false;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, uint32_t fill = 0);

    static Image fromSvg(const std::string& document, int width, int height);
    static Image fromPng(const std::string& bytes);
    std::string toPng() const;
    std::string toJpeg() const;

    bool empty() const { return m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint32_t& at(int x, int y) { return m_pixels[y * m_width + x]; }
    uint32_t at(int x, int y) const { return m_pixels[y * m_width + x]; }

    // The smallest rectangle around what is visible.
    Rect inkBounds() const;
    Image cropped(const Rect& area) const;
    Image resized(int width, int height) const;
    Image scaled(double factor) const;
    // Clockwise.
    Image turned(int quarters) const;
    // Keeps its proportions, and never grows.
    Image shrunkToFit(double width, double height) const;
    // Resized with the corners kept as they are.
    Image nineSliced(int width, int height, const Insets& insets) const;

    void draw(const Image& other, const Placement& placement);
    // Copies `other` with its top left at x, y and its edge pixels repeated `extrusion` times around it.
    void paste(const Image& other, int x, int y, int extrusion = 0);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

}  // namespace bake
