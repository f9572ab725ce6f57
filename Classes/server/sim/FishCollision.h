// Plane tests on polygons and circles with integer coordinates.
// A polygon is its vertices in order; the last one joins the first.
#pragma once

#include <vector>

#include "server/sim/CollisionPoint.h"

namespace FishSpace {

class FishCollision {
public:
    using Polygon = std::vector<CollisionPoint>;
    enum Region { Outside = 0, Inside = 1, OnVertex = 2, OnEdge = 3 };

    static Region PtInRegion(const Polygon& polygon, int x, int y);
    // Whether a vertex of either polygon lies in or on the other.
    static bool OccurCollision(const Polygon& a, const Polygon& b);
    // From p to the straight line through p1 and p2.
    static float FishDistance(CollisionPoint p1, CollisionPoint p2, CollisionPoint p);
    // The cross product of b - a and c - a.
    static long Mulpti(CollisionPoint a, CollisionPoint b, CollisionPoint c);
    // Whether the circle's rim touches an edge of the polygon.
    static bool PtInCircle(const Polygon& polygon, CollisionPoint centre, int radius);
    static bool TwoLineIntersect(CollisionPoint a, CollisionPoint b, CollisionPoint c, CollisionPoint d);
    // Whether an edge of `a` meets the open chain of `b`'s vertices.
    static bool TwoPolygonIntersect(const Polygon& a, const Polygon& b);
};

}  // namespace FishSpace
