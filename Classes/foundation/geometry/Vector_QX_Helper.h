// The plane geometry of the fish table: aiming, bouncing at the screen's edges and hit tests.
// An angle is in radians and stands for the direction (sin a, cos a): 0 is up, and it grows clockwise.
#pragma once

#include "engine/core/Geometry.h"

class Vector_QX_Helper {
public:
    using Point = engine::Point;

    static constexpr float kFullTurn = 6.283185f;
    static constexpr float kHalfTurn = 3.1415925f;
    static constexpr float kQuarterTurn = 1.5707963f;
    static constexpr float kThreeQuarterTurn = 4.712389f;

    // The same direction between 0 and a full turn. A non-finite angle gives 0.
    static float normalizeAngle(float angle);

    // One unit along an angle.
    static Point directionOf(float angle) { return {std::sin(angle), std::cos(angle)}; }

    // Where two lines cross, each given by two points or by a point and a direction. Not finite for parallel lines.
    static Point intersection(Point p1, Point p2, Point p3, Point p4);
    static Point intersection(Point p1, float angle1, Point p3, float angle3);

    // The cross product of a - c and b - c.
    static float multi(Point a, Point b, Point c);

    // Where the ray from a point leaves the screen.
    static Point GetBorderPoint(Point from, float angle);

    // Whether the point is on the screen: strictly inside, or else in whole units with the edges included.
    static bool checkborder(Point point, bool strict);

    // Turns the angle as a bounce at the nearest edge or corner does.
    static void rebound(Point at, float& angle);

    // The same for the given edges. False, with the angle unchanged, when there is none.
    static bool rebound(bool vertical, bool horizontal, float& angle);

    // Whether x and y are at most `limit` apart, in whole units.
    static bool off(float x, float y, float limit);

    // Whether the point lies in the quadrilateral, whose corners are given in order.
    static bool isContain(Point p1, Point p2, Point p3, Point p4, Point point);

    static float distance(Point a, Point b);
    static bool distanceTest(Point a, Point b, float radius);

    // The point turned anticlockwise about the origin.
    static Point rotationPoint(Point point, float angle);

    // The angle between two vectors, from 0 to a half turn; 0 when either has no length.
    static float angel(Point a, Point b);

    // Whether c lies in the upright box spanned by a and b, edges included.
    static bool betweenPoint(Point a, Point b, Point c);
};
