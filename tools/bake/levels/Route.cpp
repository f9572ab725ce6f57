/*
 * Builds and reshapes polylines by complex arithmetic, without any shared state. A drawn curve
 * goes from smoothRoute through extendedOffScreen and mirrored to evenlySpaced, which comes last
 * because its spots are what a fish passes step by step.
 */
#include "bake/levels/Route.h"

namespace bake {

namespace {

constexpr int kPiecesPerSpan = 48;

Spot direction(Spot from, Spot to) {
    // Equal points get a unit vector as well, so nothing divides by zero and firstBeyondScreen
    // always makes headway.
    return from == to ? Spot{1, 0} : (to - from) / std::abs(to - from);
}

// The line's direction at a point: halfway between the ways in and out.
Spot tangentAt(const Route& points, size_t i) {
    const size_t last = points.size() - 1;
    if (i == 0) return direction(points[0], points[1]);
    if (i == last) return direction(points[last - 1], points[last]);
    // Adding two unit vectors halves the angle between them, however long the spans are: right and
    // then up gives 45 degrees.
    return direction({}, direction(points[i - 1], points[i]) + direction(points[i], points[i + 1]));
}

Spot firstBeyondScreen(Spot from, Spot heading, double margin) {
    const auto isBeyond = [margin](Spot spot) {
        const Spot offset = spot - kScreenMiddle;
        return std::abs(offset.real()) >= kScreenMiddle.real() + margin ||
               std::abs(offset.imag()) >= kScreenMiddle.imag() + margin;
    };
    // One step is taken even from a point that is already outside.
    do {
        from += heading;
    } while (!isBeyond(from));
    return from;
}

}  // namespace

Route smoothRoute(const Route& points) {
    Route route{points.front()};
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const double reach = std::abs(points[i + 1] - points[i]) * 0.36;
        const Spot a = points[i], d = points[i + 1];
        const Spot b = a + tangentAt(points, i) * reach, c = d - tangentAt(points, i + 1) * reach;
        // Starts at 1 because the span's first point is already in the route, as the last of the
        // span before; 3 points give 97.
        for (int piece = 1; piece <= kPiecesPerSpan; ++piece) {
            const double t = 1.0 * piece / kPiecesPerSpan, s = 1 - t;
            route.push_back(s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d);
        }
    }
    return route;
}

Route extendedOffScreen(Route route, double margin) {
    // Each end takes its course from its neighbour, so the route must have at least two points.
    route.insert(route.begin(), firstBeyondScreen(route[0], direction(route[1], route[0]), margin));
    route.push_back(firstBeyondScreen(route.back(), direction(route[route.size() - 2], route.back()), margin));
    return route;
}

Route mirrored(Route route, bool leftRight, bool upDown) {
    for (Spot& spot : route) {
        if (leftRight) spot.real(2 * kScreenMiddle.real() - spot.real());
        if (upDown) spot.imag(2 * kScreenMiddle.imag() - spot.imag());
    }
    return route;
}

double lengthOf(const Route& route) {
    double length = 0;
    for (size_t i = 1; i < route.size(); ++i) length += std::abs(route[i] - route[i - 1]);
    return length;
}

Route evenlySpaced(const Route& route, double spacing) {
    constexpr double kSlack = 1e-6;  // Keeps a point that falls on the very end.
    Route spots;
    double next = 0;  // From the start of the current piece.
    for (size_t i = 1; i < route.size(); ++i) {
        const double length = std::abs(route[i] - route[i - 1]);
        for (; next <= length + kSlack; next += spacing) {
            spots.push_back(route[i - 1] + direction(route[i - 1], route[i]) * next);
        }
        // Carries the remainder over the corner: with spacing 4, a piece of 10 gets spots at 0, 4
        // and 8, and the next piece starts at 2. The spacing must be above 0.
        next -= length;
    }
    return spots;
}

}  // namespace bake
