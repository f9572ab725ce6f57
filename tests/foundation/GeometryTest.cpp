/*
 * Checks the plane geometry helpers against values worked out by hand on a 1136 by 640 screen,
 * where angles start at straight up and grow clockwise.
 */
#include <gtest/gtest.h>

#include "foundation/geometry/Vector_QX_Helper.h"

using namespace engine;
using Vector = Vector_QX_Helper;

TEST(Geometry, ARayEndsOnTheEdgeThatItHeadsFor) {
    const std::pair<float, Point> cases[] = {
        {0, {568, 640}},         {kPi / 4, {888, 640}}, {kPi / 2, {1136, 320}}, {kPi, {568, 0}},
        {kPi * 1.25f, {248, 0}}, {-kPi / 2, {0, 320}},  {kPi * 4, {568, 640}},  {NAN, {568, 640}},
    };
    for (const auto& [angle, end] : cases) {
        EXPECT_LT(Vector::GetBorderPoint(kScreenCentre, angle).distanceTo(end), 0.01f) << angle;
    }
    EXPECT_FALSE(Vector::checkborder({NAN, 1}, false));
    EXPECT_TRUE(Vector::checkborder({1136.9f, -0.9f}, false));
    EXPECT_FALSE(Vector::checkborder({1136, 1}, true));
}

TEST(Geometry, ABounceMirrorsTheAngleAtTheNearestEdge) {
    // A side edge turns pi/4 into 7/4 pi, the top or bottom into 3/4 pi, and the corner does both,
    // giving 5/4 pi. At (50, 50), equally far from two edges, only the up and down part is
    // mirrored.
    const std::pair<Point, float> cases[] = {
        {{2.9f, 300}, kPi * 1.75f}, {{500, 640}, kPi * 0.75f}, {{1135, 639}, kPi * 1.25f},
        {{1100, 300}, kPi * 1.75f}, {{50, 50}, kPi * 0.75f},
    };
    for (const auto& [at, expected] : cases) {
        float angle = kPi / 4;
        Vector::rebound(at, angle);
        EXPECT_NEAR(angle, expected, 1e-5) << at.x << ", " << at.y;
    }
}

TEST(Geometry, LinesCrossAndQuadrilateralsContain) {
    // Lines run on beyond their points: the first is given only up to (1, 1) yet crosses at (5,
    // 5).
    EXPECT_LT(Vector::intersection({0, 0}, Point{1, 1}, {0, 10}, Point{10, 0}).distanceTo({5, 5}), 1e-4f);
    EXPECT_LT(Vector::intersection({0, 100}, kPi / 2, {700, 0}, 0.0f).distanceTo({700, 100}), 0.01f);

    const auto inDiamond = [](Point point) { return Vector::isContain({0, 5}, {5, 0}, {0, -5}, {-5, 0}, point); };
    for (const Point point : {Point{1, 1}, {5, 0}}) EXPECT_TRUE(inDiamond(point));
    for (const Point point : {Point{4, 4}, {-4, 4}, {0, -6}}) EXPECT_FALSE(inDiamond(point));
}

TEST(Geometry, TheAngleBetweenVectorsIsAlwaysANumber) {
    for (int x = 1; x < 200; ++x) {
        const Point vector{x * 0.7f, 33.3f};
        // Rounding can carry a cosine just past 1 or -1, where an arc cosine is not a number, and
        // that would fail this check.
        ASSERT_NEAR(Vector::angel(vector, vector), 0, 1e-3);
        ASSERT_NEAR(Vector::angel(vector, -vector), kPi, 1e-3);
    }
    EXPECT_EQ(Vector::angel({}, {1, 0}), 0);
}
