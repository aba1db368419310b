#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// An affine map of the plane, p -> origin + p.x * xAxis + p.y * yAxis, and the depth of the plane it
/// maps into. Nodes always face the viewer, so perspective stays affine too: see Director::project.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;
    float depth = 0;

    constexpr Vec2 applyToDirection(Vec2 direction) const {
        return xAxis * direction.x + yAxis * direction.y;
    }
    constexpr Vec2 apply(Vec2 point) const { return origin + applyToDirection(point); }

    /// The map that applies `inner` first and then this one.
    constexpr Transform operator*(const Transform& inner) const {
        return {applyToDirection(inner.xAxis), applyToDirection(inner.yAxis), apply(inner.origin),
                depth + inner.depth};
    }

    /// False for a map that flattens the plane, as a scale of 0 does.
    constexpr bool isInvertible() const { return xAxis.cross(yAxis) != 0; }
    /// A map that cannot be inverted gives the one that sends every point to (0, 0).
    Transform inverse() const;
    /// The smallest upright rectangle around the image of `rect`.
    Rect bounds(const Rect& rect) const;
};

}  // namespace engine
