/*
 * Turns the pixel sizes of the pool configuration into the physics units of the shot searches, and
 * supplies their common contact test and ranking. Sizes are read from Global::poolConfig at each
 * call, so nothing here has to be refreshed when it changes. randomTablePoint and snookerD stay in
 * pixels, and a caller that needs physics units must convert.
 */
#include "Classes/ai/ShotMath.h"

#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/Calc.h"
#include "Classes/table/Markings.h"
#include "Classes/table/SightInfo.h"
#include "engine/core/Random.h"

using namespace engine;

namespace ShotMath {

float signedUnit() {
    return 2 * random::libcUnit() - 1;
}

Vec2 randomTablePoint() {
    const Size size = Global::poolConfig.tableSize;
    return {size.width * random::libcUnit(), size.height * random::libcUnit()};
}

float trueRadius() {
    return toMetres(Global::poolConfig.ballRadius);
}

float searchRadius() {
    return static_cast<float>(trueRadius() * kSightRadiusShare);
}

Rect playAreaInside(float marginPixels) {
    const Size size = Global::poolConfig.tableSize / kPixelsPerMetre;
    const float margin = toMetres(marginPixels);
    return {margin, margin, size.width - 2 * margin, size.height - 2 * margin};
}

Rect aimingArea() {
    // The margin is a pixel less than the radius, 14 for a radius of 15, so a ghost point right at
    // a cushion is not lost to rounding.
    return playAreaInside(Global::poolConfig.ballRadius - 1);
}

bool isLiveObject(const Ball* ball) {
    return ball->number != kCueBallNum && ball->bOnTable;
}

std::optional<float> travelToContact(Vec2 from, Vec2 direction, Vec2 ball, float radius) {
    constexpr float kShortestStepPerRadius = 0.02f;
    float travel = 0;
    if (!Calc::circleCircle(&travel, from, radius, ball, radius, direction)) return std::nullopt;
    return std::max(travel, radius * kShortestStepPerRadius);
}

GoodShot fullestHit(const std::vector<GoodShot>& shots) {
    return shots.empty() ? GoodShot{} : *std::ranges::min_element(shots, {}, &GoodShot::cut);
}

HalfDisc snookerD() {
    const Size size = Global::poolConfig.tableSize;
    return {size.at(kBaulkShare, 0.5f), size.width * kDShare};
}

}  // namespace ShotMath
