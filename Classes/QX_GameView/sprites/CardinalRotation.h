// The action that takes a fish along its track: from point to point at an even pace, turning with the track.
// It reads the track where the tables keep it, moved by the fish's offset, rather than a copy of its own: at a
// thousand fish the copies came to more than ten megabytes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "server/sim/FishTrack.h"

class CardinalRotation : public engine::Tween {
public:
    // Each point moved by the offset. The heading is in degrees, clockwise from straight up: the track's own, or
    // `heading` throughout. The points must stay loaded while it runs, as the tracks' tables do. False with fewer
    // than two points.
    bool walk(std::span<const FishSpace::TrackPoint> points, int offsetX, int offsetY, std::optional<float> heading,
              float secondsPerPoint);

    size_t size() const { return m_points.size(); }
    // Where the fish is at that point, smoothed as it swims.
    engine::Point pointAt(size_t index) const;
    float headingAt(size_t index) const;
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
    engine::Point roughAt(size_t index) const;

    std::array<Written, 3> m_written{};
    std::span<const FishSpace::TrackPoint> m_points;
    int m_offsetX = 0;
    int m_offsetY = 0;
    std::optional<float> m_heading;
    int m_reachedIndex = 0;
};
