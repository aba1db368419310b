/*
 * Gives the online 9-ball referee its header and a one-in-a-thousand whim of fleeing.
 */
#include "Classes/rules/GM9OL.h"

#include "engine/core/Random.h"

GM9OL::GM9OL(GameScene* scene) : OnlinePoolManager(scene, "csb/Header9OL.csb") {}

bool GM9OL::isOpponentDiscouraged() {
    constexpr float kChanceOfWhim = 0.001f;
    return engine::random::libcUnit() < kChanceOfWhim;
}
