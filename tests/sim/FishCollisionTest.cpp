/*
 * Checks the geometry behind hits on small integer shapes whose answers can be worked out by hand:
 * points in polygons, circles against polygons, and segments and polygons against each other.
 */
#include "server/sim/FishCollision.h"

#include <gtest/gtest.h>

using FishSpace::FishCollision;

namespace {

const FishCollision::Polygon kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(FishCollision, PlacesAPointInAConcavePolygon) {
    // The notch at (5, 4) leaves (5, 8) outside, though it lies within the bounding box. The
    // points at x = -3 are level with corners, where a sideways ray could count a crossing twice.
    const FishCollision::Polygon notched{{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}};
    const struct {
        int x, y;
        FishCollision::Region region;
    } cases[] = {{5, 2, FishCollision::Inside},    {2, 4, FishCollision::Inside},   {5, 8, FishCollision::Outside},
                 {-3, 10, FishCollision::Outside}, {-3, 0, FishCollision::Outside}, {5, 4, FishCollision::OnVertex},
                 {5, 0, FishCollision::OnEdge},    {0, 3, FishCollision::OnEdge}};
    for (const auto& [x, y, region] : cases)
        EXPECT_EQ(FishCollision::PtInRegion(notched, x, y), region) << x << ',' << y;
}

TEST(FishCollision, ACircleTouchesOnlyWithItsRim) {
    EXPECT_TRUE(FishCollision::PtInCircle(kSquare, {-2, 5}, 2));
    // This circle spans 2 to 8 both ways, so it lies wholly inside and its rim meets no edge.
    EXPECT_FALSE(FishCollision::PtInCircle(kSquare, {5, 5}, 3));
    EXPECT_FALSE(FishCollision::PtInCircle(kSquare, {20, 1}, 3));
}

TEST(FishCollision, SegmentsAndPolygonsMeet) {
    EXPECT_TRUE(FishCollision::TwoLineIntersect({0, 0}, {4, 4}, {4, 4}, {9, 0}));
    EXPECT_FALSE(FishCollision::TwoLineIntersect({0, 0}, {4, 4}, {5, 5}, {9, 9}));

    const FishCollision::Polygon crossingBar{{-5, 4}, {15, 4}, {15, 6}, {-5, 6}};
    EXPECT_TRUE(FishCollision::TwoPolygonIntersect(kSquare, crossingBar));
    // The bar crosses the square, yet no corner of either lies within the other.
    EXPECT_FALSE(FishCollision::OccurCollision(kSquare, crossingBar));
    EXPECT_TRUE(FishCollision::OccurCollision({{5, 5}}, kSquare));
}

}  // namespace
