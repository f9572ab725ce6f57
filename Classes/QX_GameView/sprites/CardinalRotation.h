// The action that takes a fish along its track: from point to point at an even pace, turning with the track.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

class CardinalRotation : public engine::Tween {
public:
    // The heading is in degrees, clockwise from straight up.
    void addPoint(engine::Point point, float heading);
    // Ends the adding. False with fewer than two points.
    bool finish(float secondsPerPoint);

    const std::vector<engine::Point>& points() const { return m_points; }
    // The point that the fish is nearest to.
    int reachedIndex() const { return m_reachedIndex; }

    // Memory beyond the fish's node that each move writes (the fish's own fields, those of its shadow), asked for
    // ahead with the points.
    void alsoMoves(const void* own, const void* shadow, size_t bytes);
    void prefetch(int depth) const override;

private:
    void update(float share) override;
    void smooth();

    const void* m_moved[2] = {};
    size_t m_movedBytes = 0;
    std::vector<engine::Point> m_points;
    std::vector<float> m_headings;
    int m_reachedIndex = 0;
};
