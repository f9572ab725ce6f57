/*
 * Tests points, segments, circles and polygons against each other with exact integer cross
 * products, going to floating point just for distances. Mulpti is the base: its sign tells on
 * which side of a line a point lies, and the region, distance and segment tests build on it. Two
 * kinds of polygon test result: one asks whether vertices lie in the other polygon, the other
 * whether edges meet. Nothing here keeps state.
 */
#include "server/sim/FishCollision.h"

#include <algorithm>
#include <cmath>

namespace FishSpace {
namespace {

using Polygon = FishCollision::Polygon;

// The index wraps, so the last vertex is followed by the first. The polygon must not be empty,
// which the callers' loops ensure.
const CollisionPoint& vertexAfter(const Polygon& polygon, size_t index) {
    return polygon[(index + 1) % polygon.size()];
}

// Ends count as part of a span, and may come in either order: 0 to 5 and 9 to 5 overlap at 5.
bool spansOverlap(int a1, int a2, int b1, int b2) {
    return std::min(a1, a2) <= std::max(b1, b2) && std::min(b1, b2) <= std::max(a1, a2);
}

bool boxesOverlap(CollisionPoint a, CollisionPoint b, CollisionPoint c, CollisionPoint d) {
    return spansOverlap(a.x, b.x, c.x, d.x) && spansOverlap(a.y, b.y, c.y, d.y);
}

// Whether c and d lie strictly on one side of the line through a and b.
bool onOneSide(CollisionPoint a, CollisionPoint b, CollisionPoint c, CollisionPoint d) {
    // A product of zero makes the answer false, so an end that lies on the line counts as reaching
    // it.
    const long first = FishCollision::Mulpti(a, b, c);
    const long second = FishCollision::Mulpti(a, b, d);
    return (first > 0 && second > 0) || (first < 0 && second < 0);
}

bool holdsVertexOf(const Polygon& region, const Polygon& other) {
    return region.size() >= 3 && std::ranges::any_of(other, [&](CollisionPoint vertex) {
               return FishCollision::PtInRegion(region, vertex.x, vertex.y) != FishCollision::Outside;
           });
}

double distance(CollisionPoint a, CollisionPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// True only if the rim crosses the line between the edge's ends. For the edge (0,0)-(10,0), centre
// (5,3) and radius 5, the foot is 5 and the half chord 4, so the rim crosses at 1 and 9. With
// radius 20 both crossings lie beyond the ends: an edge wholly inside the circle is not touched.
bool rimTouchesEdge(CollisionPoint a, CollisionPoint b, CollisionPoint centre, int radius) {
    const double length = distance(a, b);
    const double toLine = FishCollision::FishDistance(a, b, centre);
    // Keeps the division by length and the square root below defined.
    if (length == 0 || toLine > radius) return false;

    // Measured along the edge from a: the foot of the centre, and how far from it the rim crosses the line.
    const double foot = (1.0 * (centre.x - a.x) * (b.x - a.x) + 1.0 * (centre.y - a.y) * (b.y - a.y)) / length;
    const double halfChord = std::sqrt(1.0 * radius * radius - toLine * toLine);
    const auto onEdge = [length](double along) { return along >= 0 && along <= length; };
    return onEdge(foot - halfChord) || onEdge(foot + halfChord);
}

}  // namespace

// Casts a ray from the point toward greater x and flips `inside` at each edge it crosses. Vertices
// are checked first, because a vertex also lies on two edges and would be returned as OnEdge.
FishCollision::Region FishCollision::PtInRegion(const Polygon& polygon, int x, int y) {
    const CollisionPoint point{x, y};
    if (std::ranges::any_of(polygon, [=](CollisionPoint vertex) { return vertex.x == x && vertex.y == y; })) return OnVertex;

    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const CollisionPoint a = polygon[i];
        const CollisionPoint b = vertexAfter(polygon, i);
        const long side = Mulpti(a, b, point);
        // A zero product holds along the whole endless line; the box test limits it to the edge
        // itself.
        if (side == 0 && boxesOverlap(a, b, point, point)) return OnEdge;
        // Strict on one side only, so a vertex at the ray's height is not counted twice: at y = 5,
        // the edge from y 0 to 5 does not straddle and the one from 5 to 10 does.
        const bool straddlesRay = (a.y > y) != (b.y > y);
        if (straddlesRay && (side > 0) == (b.y > a.y)) inside = !inside;
    }
    return inside ? Inside : Outside;
}

// Two bars crossed like a plus sign hold none of each other's vertices and give false;
// TwoPolygonIntersect finds them by their edges.
bool FishCollision::OccurCollision(const Polygon& a, const Polygon& b) {
    return holdsVertexOf(a, b) || holdsVertexOf(b, a);
}

// The cross product is twice the triangle's area, so dividing by the base gives the height: for
// (0,0), (10,0) and (5,3) it is 30 / 10 = 3. When p1 equals p2 there is no line, and the distance
// to that point is returned.
float FishCollision::FishDistance(CollisionPoint p1, CollisionPoint p2, CollisionPoint p) {
    const double length = distance(p1, p2);
    return static_cast<float>(length == 0 ? distance(p1, p) : std::abs(Mulpti(p1, p2, p)) / length);
}

long FishCollision::Mulpti(CollisionPoint a, CollisionPoint b, CollisionPoint c) {
    return long{b.x - a.x} * (c.y - a.y) - long{b.y - a.y} * (c.x - a.x);
}

bool FishCollision::PtInCircle(const Polygon& polygon, CollisionPoint centre, int radius) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        if (rimTouchesEdge(polygon[i], vertexAfter(polygon, i), centre, radius)) return true;
    }
    return false;
}

// The box test decides for segments on one line: (0,0)-(1,0) and (5,0)-(6,0) give only zero
// products, and just their boxes show them apart.
bool FishCollision::TwoLineIntersect(CollisionPoint a, CollisionPoint b, CollisionPoint c, CollisionPoint d) {
    return boxesOverlap(a, b, c, d) && !onOneSide(a, b, c, d) && !onOneSide(c, d, a, b);
}

bool FishCollision::TwoPolygonIntersect(const Polygon& a, const Polygon& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        // Written as j + 1 < size because size - 1 would wrap around for an empty `b`.
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            if (TwoLineIntersect(a[i], vertexAfter(a, i), b[j], b[j + 1])) return true;
        }
    }
    return false;
}

}  // namespace FishSpace
