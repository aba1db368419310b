#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "Classes/ai/GoodShot.h"
#include "Classes/table/Units.h"

/// The measures and small calculations that the computer players' searches share.
namespace ShotMath {

inline constexpr float kMinForce = 5;
/// The `distance` of a shot that aims at nothing in particular.
inline constexpr float kUnknownDistance = toMetres(1111.0f);
/// A ball nearer than this to a pocket point, in radii, sits in its jaws.
inline constexpr float kAtPocketRadii = 1.3f;

/// A draw of the C library's generator in [-1, 1).
float signedUnit();
/// Pixels.
engine::Vec2 randomTablePoint();

inline float clampForce(float force) {
    return std::clamp(force, kMinForce, kMaxForce);
}

/// The radius of a ball in physics units.
float trueRadius();
/// The same as the searches count it: a hair less, so that balls that only just touch are not in the way.
float searchRadius();
/// The play area less a margin on every side, in physics units.
engine::Rect playAreaInside(float marginPixels);
/// Where the centre of a striking ball may be aimed.
engine::Rect aimingArea();

/// Whether the ball is on the table and not the cue ball.
bool isLiveObject(const Ball* ball);
/// The way to a ball ahead, in the unit of the arguments. For balls that already overlap it is a short step
/// forwards, so that aiming at its end never turns the shot round.
std::optional<float> travelToContact(engine::Vec2 from, engine::Vec2 direction, engine::Vec2 ball,
                                     float radius);

/// The nearest of the balls met on a line; of equally near ones the first offered.
struct Contact {
    Ball* ball = nullptr;
    float travel = 0;

    void keepNearer(Ball* other, std::optional<float> way) {
        if (way && (!ball || *way < travel)) *this = {other, *way};
    }
};

/// The first of the shots with the least `cut`, or the empty shot.
GoodShot fullestHit(const std::vector<GoodShot>& shots);

inline engine::Vec2 rotateAbout(engine::Vec2 point, engine::Vec2 pivot, float radians) {
    return pivot + (point - pivot).rotated(radians);
}

/// A half disc behind a line across the table, such as snooker's D. Pixels.
struct HalfDisc {
    engine::Vec2 centre;
    float radius = 0;
};

HalfDisc snookerD();

}  // namespace ShotMath
