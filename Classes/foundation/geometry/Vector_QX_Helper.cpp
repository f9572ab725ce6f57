/*
 * Computes directions, line crossings, screen borders and bounces with functions that keep no
 * state. The cross product in multi carries both intersection and isContain, and direction turns
 * angles into vectors. GetBorderPoint normalizes its angle first, because it picks the edge by
 * comparing with quarter and half turns.
 */
#include "foundation/geometry/Vector_QX_Helper.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// A point this close to an edge is at the edge.
constexpr float kEdgeReach = 2;

Point direction(float angle) {
    return {std::sin(angle), std::cos(angle)};
}

bool between(float value, float a, float b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

}  // namespace

float Vector_QX_Helper::normalizeAngle(float angle) {
    // fmod of an infinity is NaN, which would spread through all later geometry.
    if (!std::isfinite(angle)) return 0;
    angle = std::fmod(angle, kFullTurn);
    // fmod keeps the sign of its input, so -1 stays -1 and becomes 5.283185 here.
    return angle < 0 ? angle + kFullTurn : angle;
}

Point Vector_QX_Helper::intersection(Point p1, Point p2, Point p3, Point p4) {
    // Measured from p1, since products of screen coordinates would use up a float's digits.
    const Point along = p2 - p1;
    // The quotient is the share of p1 to p2 at which the lines cross. For (0,0)-(10,0) and
    // (5,-5)-(5,5) it is -50 / -100 = 0.5, giving (5,0). Parallel lines divide by 0.
    return p1 + along * (multi(p1, p4, p3) / multi(p4 - p3, along, {}));
}

Point Vector_QX_Helper::intersection(Point p1, float angle1, Point p3, float angle3) {
    return p1 + intersection({}, direction(angle1), p3 - p1, p3 - p1 + direction(angle3));
}

float Vector_QX_Helper::multi(Point a, Point b, Point c) {
    return (a.x - c.x) * (b.y - c.y) - (b.x - c.x) * (a.y - c.y);
}

Point Vector_QX_Helper::GetBorderPoint(Point from, float angle) {
    angle = normalizeAngle(angle);
    const Point step = direction(angle);

    const float sideX = angle < kHalfTurn ? kScreen.right() : kScreen.x;
    // Straight up or down, step.x is 0 or nearly so, and y lands far off the screen or at
    // infinity. checkborder then turns the point down and the top or bottom edge is used.
    const Point onSide{sideX, from.y + (sideX - from.x) / step.x * step.y};
    if (checkborder(onSide, false)) return onSide;

    const float edgeY = angle < kQuarterTurn || angle >= kThreeQuarterTurn ? kScreen.top() : kScreen.y;
    return {from.x + (edgeY - from.y) / step.y * step.x, edgeY};
}

bool Vector_QX_Helper::checkborder(Point point, bool strict) {
    // Truncation lets a point less than one unit outside still count, which absorbs rounding in
    // GetBorderPoint.
    if (!strict) return kScreen.contains({std::trunc(point.x), std::trunc(point.y)});
    return point.x > kScreen.x && point.x < kScreen.right() && point.y > kScreen.y && point.y < kScreen.top();
}

void Vector_QX_Helper::rebound(Point at, float& angle) {
    const bool vertical = off(at.x, kScreen.x, kEdgeReach) || off(at.x, kScreen.right(), kEdgeReach);
    const bool horizontal = off(at.y, kScreen.y, kEdgeReach) || off(at.y, kScreen.top(), kEdgeReach);
    if (rebound(vertical, horizontal, angle)) return;

    // No edge is within reach, so the nearer one decides; a tie goes to the top or bottom.
    const float toSide = std::min(std::abs(at.x - kScreen.x), std::abs(at.x - kScreen.right()));
    const float toTopOrBottom = std::min(std::abs(at.y - kScreen.y), std::abs(at.y - kScreen.top()));
    const bool sideIsNearer = toSide < toTopOrBottom;
    rebound(sideIsNearer, !sideIsNearer, angle);
}

bool Vector_QX_Helper::rebound(bool vertical, bool horizontal, float& angle) {
    if (!vertical && !horizontal) return false;
    // A side edge flips the sine (full turn minus angle), a top or bottom edge flips the cosine
    // (half turn minus angle), and a corner flips both. Heading right, 1.5707963, a side edge
    // gives about 4.712389, which is left.
    angle = normalizeAngle(vertical && horizontal ? angle + kHalfTurn : (vertical ? kFullTurn : kHalfTurn) - angle);
    return true;
}

bool Vector_QX_Helper::off(float x, float y, float limit) {
    // Truncation widens the limit: with 2, a gap of 2.9 passes and one of 3 does not.
    return std::abs(std::trunc(limit)) >= std::abs(std::trunc(x - y));
}

bool Vector_QX_Helper::isContain(Point p1, Point p2, Point p3, Point p4, Point point) {
    // Each pair of opposite sides runs the same way, so the point is inside when it lies on different hands of them.
    return multi(point, p1, p2) * multi(point, p4, p3) <= 0 && multi(point, p4, p1) * multi(point, p3, p2) <= 0;
}

float Vector_QX_Helper::distance(Point a, Point b) {
    return a.distanceTo(b);
}

bool Vector_QX_Helper::distanceTest(Point a, Point b, float radius) {
    return radius >= distance(a, b);
}

Point Vector_QX_Helper::rotationPoint(Point point, float angle) {
    return point.rotated(angle);
}

float Vector_QX_Helper::angel(Point a, Point b) {
    const float lengths = a.length() * b.length();
    // Rounding can push the quotient just past 1, where acos gives NaN.
    return lengths > 0 ? std::acos(std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f)) : 0;
}

bool Vector_QX_Helper::betweenPoint(Point a, Point b, Point c) {
    return between(c.x, a.x, b.x) && between(c.y, a.y, b.y);
}
