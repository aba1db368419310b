#pragma once

#include <array>

#include "engine/core/Geometry.h"

/// The plane geometry of the table: pockets, cushions, distances and the sweeps of a moving ball.
///
/// The table shapes are play-area pixels; everything else works in the unit of its arguments. Angles are
/// radians, counter-clockwise. Pockets are listed counter-clockwise from the bottom-left corner.
class Calc {
public:
    using Vec2 = engine::Vec2;

    static constexpr int kPocketCount = 6;
    static constexpr int kVerticesPerPocket = 4;
    /// A ball drops once its centre is this many pixels from a pocket's centre.
    static constexpr float kPocketReach = 32;

    /// The ends of a pocket's opening, counter-clockwise around the table.
    struct Mouth {
        Vec2 from;
        Vec2 to;
    };
    using PocketMouths = std::array<Mouth, kPocketCount>;
    using PocketCentres = std::array<Vec2, kPocketCount>;
    using CushionVertices = std::array<Vec2, kPocketCount * kVerticesPerPocket>;

    Calc() = delete;

    // --- Table shapes. Without a size they use that of the current rule.

    static void getPocketPos(PocketMouths& mouths, engine::Size size);
    static void getPocketPos(PocketMouths& mouths);
    static void getPocketPos(PocketCentres& centres, engine::Size size);
    static void getPocketPos(PocketCentres& centres);
    /// The cushion runs counter-clockwise, round three walls of a box behind every mouth.
    static void createTable(CushionVertices& vertices, PocketCentres& centres, engine::Size size);
    static void createTable(CushionVertices& vertices, PocketCentres& centres);
    static constexpr bool isSidePocket(int pocket) { return pocket == 1 || pocket == 4; }
    /// The unit vector out of the table through a pocket.
    static Vec2 getPocketDirection(int pocket);

    // --- Distances, normals and sides

    /// From `p` to the infinite line through `a` and `b`.
    static float posLine(Vec2 p, Vec2 a, Vec2 b);
    static float posSegment(Vec2 p, Vec2 a, Vec2 b);
    /// The unit normal of the line through `a` and `b` that points towards `p`.
    static Vec2 getNormal(Vec2 a, Vec2 b, Vec2 p);
    /// The unit direction from `a` to `b`, turned a quarter clockwise.
    static Vec2 getNormal(Vec2 a, Vec2 b);
    static Vec2 getNormal(Vec2 v);
    static Vec2 rotate(Vec2 v, double angle);
    /// A vector longer than 1 is shortened to that.
    static Vec2 limitToUnit(Vec2 v) { return v.lengthSquared() > 1 ? v.normalized() : v; }
    /// A point on the line through `a` and `b` is on both sides.
    static bool isSameSide(Vec2 p1, Vec2 p2, Vec2 a, Vec2 b);
    /// The turn from one direction to another, -pi to pi; exactly 0 when it is below float precision.
    static float signedAngle(Vec2 from, Vec2 to);

    // --- Sweeps of a circle from `start`. One form heads for a target and gives the circle's centre at
    // contact, the other follows a unit direction and gives the distance. False when nothing lies ahead,
    // and then no output is written. Circles that already overlap give a negative distance.

    static bool circleCircle(Vec2* contact, Vec2 start, float r1, Vec2 centre, float r2, Vec2 target);
    static bool circleCircle(float* distance, Vec2 start, float r1, Vec2 centre, float r2, Vec2 dir);
    static bool circlePoint(Vec2* contact, Vec2 start, float r, Vec2 target, Vec2 point);
    static bool circlePoint(float* distance, Vec2 start, float r, Vec2 dir, Vec2 point,
                            Vec2* reflected = nullptr);
    /// The ends of the segment do not count.
    static bool circleLine(Vec2* contact, Vec2 start, float r, Vec2 target, Vec2 a, Vec2 b);
    static bool circleLine(float* distance, Vec2 start, float r, Vec2 dir, Vec2 a, Vec2 b,
                           Vec2* reflected = nullptr);

    // --- Potting

    /// Whether a ball at `p` that travels along `dir` passes cleanly between `m1` and `m2`.
    static bool isGoal(Vec2 p, float r, Vec2 dir, Vec2 m1, Vec2 m2);
    /// Where a ball coming from `p` must touch the ball at `object` to send it between `m1` and `m2`: a
    /// window of angles about `object`, measured from the direction to `p`. False when there is none.
    static bool goal(double* lo, double* hi, Vec2 p, float r1, Vec2 object, float r2, Vec2 m1, Vec2 m2);
    /// The turn from `reference` to the direction in which a ball at `from` just grazes `obstacle`, on the
    /// side that passes closer to `target`.
    static double getAvoidAngle(Vec2 from, float r1, Vec2 reference, Vec2 obstacle, float r2, Vec2 target,
                                float targetRadius = 0);
};
