/*
 * Reduces a bitmap's alpha to one bit for each small square, then uses those bits to shrink a
 * source rectangle to the part that may draw something. The constructor does the pass over the
 * pixels; inkedPart reads just the bits, so its answer is exact to a square, not to a pixel.
 */
#include "engine/render/InkMap.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// The side of the squares whose clearness is kept, in pixels.
constexpr int kCell = 4;

}  // namespace

InkMap::InkMap(const Bitmap& bitmap) {
    m_opaque = std::ranges::all_of(bitmap.pixels, [](Pixel pixel) { return pixel.a == 255; });
    if (m_opaque || bitmap.pixels.empty()) return;
    const int columns = (bitmap.width + kCell - 1) / kCell;
    const int rows = (bitmap.height + kCell - 1) / kCell;
    // Each row of squares starts on a new word. A width of 10 gives 3 columns and 1 word; the
    // unused bits stay 0 and read as clear.
    m_wordsPerRow = (columns + 63) / 64;
    m_squares.assign(m_wordsPerRow * rows, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        uint64_t* row = &m_squares[y / kCell * m_wordsPerRow];
        const Pixel* pixels = &bitmap.pixels[static_cast<size_t>(y) * bitmap.width];
        for (int column = 0; column < columns; ++column) {
            uint8_t alpha = 0;
            const int end = std::min((column + 1) * kCell, bitmap.width);
            for (int x = column * kCell; x < end; ++x) alpha |= pixels[x].a;
            // ORed in, since the 4 pixel rows of a square add to the same bit. Column 70 is bit 6
            // of word 1.
            if (alpha) row[column / 64] |= uint64_t{1} << (column % 64);
        }
    }
}

std::optional<Rect> InkMap::inkedPart(const Rect& source) const {
    if (m_opaque) return source;
    if (m_squares.empty()) return std::nullopt;
    const int columns = static_cast<int>(m_wordsPerRow * 64);
    const int rows = static_cast<int>(m_squares.size() / m_wordsPerRow);
    const auto cell = [](float pixel) { return static_cast<int>(std::floor(pixel / kCell)); };
    const int firstColumn = std::max(cell(source.x), 0), lastColumn = std::min(cell(source.right()), columns - 1);
    // Squares partly covered by the source count whole, and those outside the picture are dropped.
    const int firstRow = std::max(cell(source.y), 0), lastRow = std::min(cell(source.top()), rows - 1);
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int row = firstRow; row <= lastRow; ++row) {
        const uint64_t* words = &m_squares[row * m_wordsPerRow];
        const auto inked = [words](int column) { return (words[column / 64] >> (column % 64) & 1) != 0; };
        int first = firstColumn, last = lastColumn;
        while (first <= last && !inked(first)) ++first;
        while (last >= first && !inked(last)) --last;
        if (first > last) continue;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, row), bottom = row;
    }
    // All clear: an empty rectangle, unlike the nullopt of a map without squares.
    if (right < 0) return Rect{source.x, source.y, 0, 0};
    // With ink in column 2 alone and a source from 0 to 20, x runs from 7 to 13: the square's 8 to
    // 12 and a pixel each side, never beyond the source.
    const float x = std::max(source.x, static_cast<float>(left * kCell - 1));
    const float y = std::max(source.y, static_cast<float>(top * kCell - 1));
    return Rect{x, y, std::min(source.right(), static_cast<float>((right + 1) * kCell + 1)) - x,
                std::min(source.top(), static_cast<float>((bottom + 1) * kCell + 1)) - y};
}

}  // namespace engine
