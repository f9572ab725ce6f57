// A file's pixels as the worker decoded them, in stripes of rows from the top, and the map of their ink that it made
// of them. Each stripe is let go once it has gone up to its texture, so that a large picture's storage and all of its
// decoded pixels are not held at once.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/InkMap.h"

namespace engine {

class DecodedPicture {
public:
    // What a stripe that the worker decodes at a time holds at least, but the last of a picture: large enough that
    // malloc gives each a mapping of its own, which goes back to the system as soon as it is let go (see
    // PictureCache), and small beside the sheets of 8 to 16 MB.
    static constexpr size_t kStripeBytes = 1 << 20;

    DecodedPicture() = default;
    // The stripes are all as wide.
    DecodedPicture(std::vector<Bitmap> stripes, InkMap ink);

    int width() const { return m_width; }
    int height() const { return m_height; }
    InkMap& ink() { return m_ink; }
    // The rows that have not been handed over yet.
    int rowsLeft() const { return m_height - m_rowsOut; }
    // What the stripes not handed over whole yet hold.
    size_t bytes() const { return m_bytes; }
    // Hands over the next rows, at most so many, a stripe's at a time, to `take(pixels, first row from the top,
    // rows)`, and lets go of each stripe once all of its rows have been handed over.
    void handOver(int rows, const std::function<void(const Pixel* pixels, int top, int rows)>& take);
    // The pixels of the rows left, in one list from the top, for a check.
    std::vector<Pixel> pixelsLeft() const;

private:
    std::vector<Bitmap> m_stripes;
    InkMap m_ink;
    int m_width = 0;
    int m_height = 0;
    int m_rowsOut = 0;
    size_t m_stripe = 0;  // The first that is not all handed over.
    int m_stripeTop = 0;  // Its first row, from the top.
    size_t m_bytes = 0;
};

}  // namespace engine
