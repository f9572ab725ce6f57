// The geometry of swimming: smooth lines through a few points, and tracks that walk them at an even speed.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

namespace bake {

// A point of the design screen; as a complex number it is turned by multiplying.
using Spot = std::complex<double>;
using Route = std::vector<Spot>;

inline constexpr Spot kScreenMiddle{568, 320};
inline constexpr int kStepsPerSecond = 40;

// A fine polyline through the points.
Route smoothRoute(const Route& points);
// Goes straight on at both ends until they lie `margin` beyond the screen.
Route extendedOffScreen(Route route, double margin);
Route mirrored(Route route, bool leftRight, bool upDown);
double lengthOf(const Route& route);
// Points `spacing` apart along the route, from its start.
Route evenlySpaced(const Route& route, double spacing);

}  // namespace bake
