/*
 * Gives a picture's rows out from the top, in runs that never cross a stripe. Three marks move
 * together in handOver(): the rows out, the current stripe and that stripe's first row;
 * pixelsLeft() reads them to copy the rest.
 */
#include "engine/render/DecodedPicture.h"

#include <algorithm>

namespace engine {

DecodedPicture::DecodedPicture(std::vector<Bitmap> stripes, InkMap ink)
    : m_stripes(std::move(stripes)), m_ink(std::move(ink)) {
    for (const Bitmap& stripe : m_stripes) {
        m_width = stripe.width;
        m_height += stripe.height;
        m_bytes += stripe.pixels.size() * sizeof(Pixel);
    }
}

void DecodedPicture::handOver(int rows, const std::function<void(const Pixel*, int, int)>& take) {
    rows = std::min(rows, rowsLeft());
    while (rows > 0) {
        Bitmap& stripe = m_stripes[m_stripe];
        const int done = m_rowsOut - m_stripeTop;
        // With stripes of 100 rows and 130 rows out, `done` is 30: a request for 100 goes out as
        // 70 rows, then 30 of the next stripe.
        const int now = std::min(rows, stripe.height - done);
        take(&stripe.pixels[static_cast<size_t>(done) * m_width], m_rowsOut, now);
        m_rowsOut += now;
        rows -= now;
        if (done + now < stripe.height) continue;
        // Both sums need the stripe's height and pixels, so they come before it is emptied.
        m_stripeTop += stripe.height;
        m_bytes -= stripe.pixels.size() * sizeof(Pixel);
        stripe = Bitmap();
        ++m_stripe;
    }
}

std::vector<Pixel> DecodedPicture::pixelsLeft() const {
    std::vector<Pixel> pixels;
    for (size_t stripe = m_stripe; stripe < m_stripes.size(); ++stripe) {
        const auto& held = m_stripes[stripe].pixels;
        const size_t from = stripe == m_stripe ? static_cast<size_t>(m_rowsOut - m_stripeTop) * m_width : 0;
        pixels.insert(pixels.end(), held.begin() + static_cast<ptrdiff_t>(from), held.end());
    }
    return pixels;
}

}  // namespace engine
