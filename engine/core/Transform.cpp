/*
 * Inverts affine maps by the determinant of their axes, and bounds a mapped rectangle from one
 * corner and its two mapped edges.
 */
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Transform Transform::inverse() const {
    if (!isInvertible()) return {{}, {}, {}, -depth};
    const float determinant = xAxis.cross(yAxis);
    Transform result{
        Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}, -depth};
    // Uses the axes just set: with axes of length 2 and the origin at (4, 6), the inverse has its
    // origin at (-2, -3).
    result.origin = -result.applyToDirection(origin);
    return result;
}

Rect Transform::bounds(const Rect& rect) const {
    const Vec2 corner = apply(rect.origin());
    const Vec2 across = xAxis * rect.width;
    const Vec2 up = yAxis * rect.height;
    return {corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
            corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

}  // namespace engine
