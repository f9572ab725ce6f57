/*
 * Bends a picture along a travelling wave. Each slice across the body gets a sideways offset from
 * `swing` and a slope from the offsets around it, and each pixel of the result is fetched from its
 * place in the straight picture, which leaves no holes. The facing is reduced to two flags, the
 * body's axis and the end where the nose is, so one loop serves all four directions.
 */
#include "bake/pictures/Swim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake {

namespace {

constexpr std::string_view kSwimKeys[] = {"bend", "waves", "stiff", "facing"};
constexpr double kFullTurn = 2 * std::numbers::pi;

// How far cross-sections turn with the spine. Turning fully would fold wide fins over themselves.
constexpr double kSectionTurn = 0.45;

uint32_t sampleBetweenPixels(const Image& image, double x, double y) {
    const int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    std::array<double, 4> channels{};
    for (int row = std::max(0, top); row <= std::min(top + 1, image.height() - 1); ++row) {
        for (int column = std::max(0, left); column <= std::min(left + 1, image.width() - 1); ++column) {
            // At x = 2.25, columns 2 and 3 weigh 0.75 and 0.25. Neighbours outside the image add
            // nothing, so values fade towards 0 at its edges.
            const double weight = (1 - std::abs(x - column)) * (1 - std::abs(y - row));
            for (int i = 0; i < 4; ++i) channels[i] += weight * (image.at(column, row) >> 8 * i & 255);
        }
    }
    uint32_t pixel = 0;
    for (int i = 0; i < 4; ++i) pixel |= static_cast<uint32_t>(channels[i] + 0.5) << 8 * i;
    return pixel;
}

}  // namespace

Swim::Swim(const Fields& fields, double time)
    : m_time(time),
      m_bend(fields.number("bend")),
      m_waves(fields.number("waves", 0.7)),
      m_stiff(fields.number("stiff", 0.25)) {
    fields.allowOnly(kSwimKeys);
    const std::string facing = fields.text("facing", "right");
    m_upright = facing == "up" || facing == "down";
    m_noseAtEnd = facing == "right" || facing == "down";
    if (!m_upright && !m_noseAtEnd && facing != "left") fields.fail("\"facing\" is left, right, up or down");
    // `swing` divides by 1 - m_stiff.
    if (m_stiff >= 1) fields.fail("\"stiff\" must be below 1");
}

double Swim::swing(double along) const {
    // Squared below, this gives the size of the swing: with 0.25 for `m_stiff`, 1/9 at the nose, 0
    // at a quarter of the body and 1 at the tail.
    const double loose = (std::clamp(along, 0.0, 1.0) - m_stiff) / (1 - m_stiff);
    return loose * loose * std::sin(kFullTurn * (m_time - m_waves * along));
}

Image Swim::bent(const Image& straight, double pixelsPerUnit) const {
    const Rect ink = straight.inkBounds();
    if (ink.width == 0) return straight;
    const double start = m_upright ? ink.y : ink.x, length = m_upright ? ink.height : ink.width;
    const auto offsetAt = [&](double position) {
        const double share = (position - start) / length;
        return m_bend * pixelsPerUnit * swing(m_noseAtEnd ? 1 - share : share);
    };

    Image result(straight.width(), straight.height());
    const int lengthwise = m_upright ? result.height() : result.width();
    const int crosswise = m_upright ? result.width() : result.height();
    const double reach = length / 8;
    for (int along = 0; along < lengthwise; ++along) {
        const double offset = offsetAt(along);
        // Measured over a quarter of the body's length, which evens out the slope.
        const double slope = (offsetAt(along + reach) - offsetAt(along - reach)) / (2 * reach);
        for (int across = 0; across < crosswise; ++across) {
            const double side = across - offset;
            // At a slope of 0.2, a pixel 40 beyond the middle is fetched from 40 * 0.2 * 0.45 =
            // 3.6 pixels further along.
            const double source = along + (side - crosswise / 2.0) * slope * kSectionTurn;
            if (m_upright) {
                result.at(across, along) = sampleBetweenPixels(straight, side, source);
            } else {
                result.at(along, across) = sampleBetweenPixels(straight, source, side);
            }
        }
    }
    return result;
}

}  // namespace bake
