#include "QX_GameView/sprites/CardinalRotation.h"

#include <algorithm>

#include "engine/core/Prefetch.h"
#include "engine/scene/Node.h"

using namespace engine;

void CardinalRotation::addPoint(Point point, float heading) {
    m_points.push_back(point);
    m_headings.push_back(heading);
}

bool CardinalRotation::finish(float secondsPerPoint) {
    if (m_points.size() < 2) return false;
    smooth();
    setDuration(m_points.size() * secondsPerPoint);
    return true;
}

// Tracks hold whole numbers, on which a slow fish would tremble.
void CardinalRotation::smooth() {
    const std::vector<Point> rough = m_points;
    for (size_t i = 2; i + 2 < rough.size(); ++i) {
        m_points[i] = (rough[i - 2] + rough[i - 1] + rough[i] + rough[i + 1] + rough[i + 2]) / 5;
    }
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
    const float turn = m_headings[to] - m_headings[from];
    const float shorterTurn = std::abs(turn) <= 180 ? turn : std::remainder(turn, 360.0f);
    target()->setRotation(m_headings[from] + between * shorterTurn + 180);
    target()->setPosition(mix(m_points[from], m_points[to], between));
}

// The next frame reads the points and headings about where the fish is now.
void CardinalRotation::prefetch(int depth) const {
    if (depth != 0 || m_points.empty()) return;
    const size_t near = std::min<size_t>(std::max(m_reachedIndex - 1, 0), m_points.size() - 1);
    const size_t count = std::min<size_t>(3, m_points.size() - near);
    engine::prefetch(&m_points[near], count * sizeof(m_points[0]));
    engine::prefetch(&m_headings[near], count * sizeof(m_headings[0]));
    for (const Written& written : m_written) {
        if (written.start) engine::prefetch(written.start, written.bytes);
    }
}
