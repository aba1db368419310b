#include "engine/scene/Easing.h"

#include "engine/core/Geometry.h"

namespace engine::ease {

Easing in(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

Easing out(float rate) {
    return in(1 / rate);
}

Easing inOut(float rate) {
    return [rate](float t) {
        return t < 0.5f ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 * (1 - t), rate) / 2;
    };
}

Easing sineIn() {
    return [](float t) { return 1 - std::cos(t * kPi / 2); };
}

Easing sineOut() {
    return [](float t) { return std::sin(t * kPi / 2); };
}

Easing sineInOut() {
    return [](float t) { return (1 - std::cos(t * kPi)) / 2; };
}

Easing settle(float power) {
    return [power](float t) { return 1 - std::pow(1 - t, power); };
}

Easing backOut() {
    constexpr float kTenPercentOvershoot = 1.70158f;
    return [](float t) {
        const float rest = t - 1;
        return 1 + rest * rest * ((kTenPercentOvershoot + 1) * rest + kTenPercentOvershoot);
    };
}

Easing elasticOut(float period) {
    return [period](float t) { return 1 - std::exp2(-10 * t) * std::cos(2 * kPi * t / period); };
}

}  // namespace engine::ease
