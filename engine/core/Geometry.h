/*
 * Plane geometry in floats: vectors, sizes and upright rectangles, as small values that are copied
 * freely. Sizes and rectangles hand out points as vectors, so positions are computed with the
 * vector operators. Nothing is checked or clamped unless a method says so, and whatever needs a
 * root or a trigonometric function can't be constexpr.
 */
#pragma once

#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;

constexpr float toRadians(float degrees) {
    return degrees * (kPi / 180.0f);
}
constexpr float toDegrees(float radians) {
    return radians * (180.0f / kPi);
}

/// A point or a direction in the plane. Its angles are radians, counter-clockwise from the x axis.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}
    // The result has length 1, which rotated relies on.
    static Vec2 fromAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

    // Exact comparison: a vector turned and turned back may differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // Goes through the plain operator, so each pair has one definition of the arithmetic.
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vec2& operator/=(float divisor) { return *this = *this / divisor; }

    constexpr bool isZero() const { return x == 0 && y == 0; }
    // Zero for directions at right angles, negative when they point apart.
    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Positive when the other direction lies counter-clockwise from this one: (1, 0) with (0, 1)
    // gives 1, and the reverse gives -1.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    // Enough for comparing lengths, and it saves the root.
    constexpr float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
    float distanceTo(Vec2 other) const { return (other - *this).length(); }
    float angle() const { return std::atan2(y, x); }
    /// The turn from this direction to the other, -pi to pi.
    float angleTo(Vec2 other) const { return std::atan2(cross(other), dot(other)); }
    /// This direction turned a quarter counter-clockwise.
    constexpr Vec2 perpendicular() const { return {-y, x}; }

    /// The zero vector stays zero.
    Vec2 normalized() const {
        const float size = length();
        // Without the test a zero vector would divide 0 by 0 and spread NaN.
        return size > 0 ? *this / size : Vec2{};
    }

    Vec2 rotated(float radians) const {
        const Vec2 turn = fromAngle(radians);
        // Multiplies the two as complex numbers, which adds their angles. A quarter turn has
        // cosine 0 and sine 1, so (1, 2) becomes (-2, 1).
        return {x * turn.x - y * turn.y, x * turn.y + y * turn.x};
    }
};

constexpr Vec2 operator*(float factor, Vec2 vector) {
    return vector * factor;
}
constexpr Vec2 lerp(Vec2 from, Vec2 to, float share) {
    // The share isn't limited: from (0, 0) to (8, 4), 0.25 gives (2, 1) and 1.5 goes past the end
    // to (12, 6).
    return from + (to - from) * share;
}

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator+(Size other) const { return {width + other.width, height + other.height}; }
    constexpr Size operator-(Size other) const { return {width - other.width, height - other.height}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }

    // One side of zero or less is enough, so a negative size is empty too.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    /// The point at these fractions of the width and the height.
    constexpr Vec2 at(float shareX, float shareY) const { return {width * shareX, height * shareY}; }
    constexpr Vec2 center() const { return at(0.5f, 0.5f); }
};

/// An upright rectangle that includes its edges.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vec2 origin, Size size) : Rect(origin.x, origin.y, size.width, size.height) {}

    constexpr bool operator==(const Rect&) const = default;

    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr float maxX() const { return x + width; }
    constexpr float maxY() const { return y + height; }
    // A rectangle at (10, 20) of size 4 by 6 has its centre at (12, 23).
    constexpr Vec2 center() const { return origin() + size().center(); }

    constexpr bool contains(Vec2 point) const {
        // Both edges count, so a point on the border between two adjoining rectangles is in both.
        // With x 0 and width -5 no point fits.
        return point.x >= x && point.x <= maxX() && point.y >= y && point.y <= maxY();
    }

    constexpr bool intersects(const Rect& other) const {
        // Touching is enough: spans of 0 to 10 and 10 to 20 meet at 10.
        return other.x <= maxX() && x <= other.maxX() && other.y <= maxY() && y <= other.maxY();
    }
};

}  // namespace engine
