// One circle of a fish's body or, with the radius ignored, one vertex of a polygon.
#pragma once

namespace FishSpace {

struct CollisionPoint {
    int x = 0;
    int y = 0;
    int r = 0;

    bool operator==(const CollisionPoint&) const = default;
};

}  // namespace FishSpace
