/*
 * Inverts affine maps and finds the upright box around a mapped rectangle.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Transform Transform::inverse() const {
    constexpr float kFarAway = 1e9f;
    const float det = determinant();
    if (det == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
    // For scale 2 and tx 10, det is 4, a becomes 0.5 and tx -5, so 14 goes back to 2.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect Transform::bounds(const Rect& rect) const {
    const Point p = apply(rect.origin()), q = apply({rect.right(), rect.y});
    const Point r = apply({rect.right(), rect.top()}), s = apply({rect.x, rect.top()});
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    // Any corner can be outermost after a turn or a mirroring, so all four count.
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {left, bottom, right - left, top - bottom};
}

}  // namespace engine
