#include "QX_GameView/sprites/CardinalRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefetch.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Tracks hold whole numbers, on which a slow fish would tremble: each point but the first two and the last two is the
// mean of the five about it.
constexpr size_t kSmoothedReach = 2;

}  // namespace

bool CardinalRotation::walk(std::span<const FishSpace::TrackPoint> points, int offsetX, int offsetY,
                            std::optional<float> heading, float secondsPerPoint) {
    if (points.size() < 2) return false;
    m_points = points;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_heading = heading;
    setDuration(m_points.size() * secondsPerPoint);
    return true;
}

Point CardinalRotation::roughAt(size_t index) const {
    return {m_points[index].x + m_offsetX, m_points[index].y + m_offsetY};
}

Point CardinalRotation::pointAt(size_t index) const {
    if (index < kSmoothedReach || index + kSmoothedReach >= m_points.size()) return roughAt(index);
    return (roughAt(index - 2) + roughAt(index - 1) + roughAt(index) + roughAt(index + 1) + roughAt(index + 2)) / 5;
}

float CardinalRotation::headingAt(size_t index) const {
    return m_heading ? *m_heading : m_points[index].angle;
}

void CardinalRotation::update(float share) {
    const size_t last = m_points.size() - 1;
    const float along = std::min<float>(share * m_points.size(), last);
    const size_t from = static_cast<size_t>(along);
    const size_t to = std::min(from + 1, last);
    const float between = along - from;
    m_reachedIndex = static_cast<int>(std::lround(along));

    // The pictures face down, hence the half turn. A turn of half a circle or less is the shorter one already, which
    // spares most frames the division.
    const float turn = headingAt(to) - headingAt(from);
    const float shorterTurn = std::abs(turn) <= 180 ? turn : std::remainder(turn, 360.0f);
    target()->setRotation(headingAt(from) + between * shorterTurn + 180);
    target()->setPosition(mix(pointAt(from), pointAt(to), between));
}

// The next frame reads the points about where the fish is now, and those that smooth them.
void CardinalRotation::prefetch(int depth) const {
    if (depth != 0 || m_points.empty()) return;
    const size_t near = std::min<size_t>(std::max(m_reachedIndex - 1, 0), m_points.size() - 1);
    const size_t first = near - std::min(near, kSmoothedReach);
    const size_t count = std::min<size_t>(3 + 2 * kSmoothedReach, m_points.size() - first);
    engine::prefetch(&m_points[first], count * sizeof(m_points[0]));
    for (const Written& written : m_written) {
        if (written.start) engine::prefetch(written.start, written.bytes);
    }
}
