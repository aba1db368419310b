/*
 * Builds easing curves as closures that keep their parameter by value; for positive parameters
 * each starts at 0.
 */
#include "engine/scene/Easing.h"

#include "engine/core/Geometry.h"

namespace engine::ease {

Easing in(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

Easing out(float rate) {
    return in(1 / rate);
}

Easing settle(float power) {
    return [power](float t) { return 1 - std::pow(1 - t, power); };
}

Easing elasticOut(float period) {
    // At t = 1 the swing has shrunk to 2 ^ -10, so the curve ends within about 0.001 of 1.
    return [period](float t) { return 1 - std::exp2(-10 * t) * std::cos(2 * kPi * t / period); };
}

}  // namespace engine::ease
