// Which squares of a picture hold any ink, so that a draw can leave out the clear edges of what it draws. Made from
// the pixels as they are decoded, on whichever thread decodes them, so that the game's thread only uploads them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Bitmap.h"

namespace engine {

class InkMap {
public:
    InkMap() = default;
    explicit InkMap(const Bitmap& bitmap);

    // Every pixel is fully inked.
    bool isOpaque() const { return m_opaque; }
    // The part of `source` (in pixels, y from the top) outside of which every pixel is clear, with a pixel to spare
    // for filtering; nothing for a map made of no pixels.
    std::optional<Rect> inkedPart(const Rect& source) const;

private:
    // A bit for each square of kCell pixels that is not all clear, by rows of squares from the top; empty when the
    // picture is opaque.
    std::vector<uint64_t> m_squares;
    size_t m_wordsPerRow = 0;
    bool m_opaque = false;
};

}  // namespace engine
