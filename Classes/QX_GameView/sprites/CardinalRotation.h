// The action that takes a fish along its track: from point to point at an even pace, turning with the track.
#pragma once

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

    void prefetch(int depth) const override;

private:
    void update(float share) override;
    void smooth();

    std::vector<engine::Point> m_points;
    std::vector<float> m_headings;
    int m_reachedIndex = 0;
};
