// The action that takes a fish along its track: from point to point at an even pace, turning with the track.
#pragma once

#include <array>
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

    // Memory beyond the fish's node that each move writes (the fish's own fields, its shadow's node and fields),
    // asked for ahead with the points. Null entries are skipped.
    struct Written {
        const void* start = nullptr;
        size_t bytes = 0;
    };
    void alsoMoves(const std::array<Written, 3>& written) { m_written = written; }
    void prefetch(int depth) const override;

private:
    void update(float share) override;
    void smooth();

    std::array<Written, 3> m_written{};
    std::vector<engine::Point> m_points;
    std::vector<float> m_headings;
    int m_reachedIndex = 0;
};
