#pragma once

#include <functional>

namespace engine {

/// Maps an action's share of time, 0 to 1, to its share of the way.
using Easing = std::function<float(float)>;

namespace ease {

/// t ^ rate
Easing in(float rate);
/// t ^ (1 / rate)
Easing out(float rate);
/// Leaves fast and comes to rest: 1 - (1 - t) ^ power.
Easing settle(float power);
/// Overshoots and swings; `period` is one swing as a share of the duration.
Easing elasticOut(float period);

}  // namespace ease
}  // namespace engine
