#pragma once

#include <functional>

namespace test {

/// Runs the engine for that many ticks of simulated time, letting workers finish before each.
void runTicks(int count = 1);

/// The same for a span of game time, rounded up to whole ticks.
void runSeconds(float seconds);

/// Ticks without waiting for the workers, until `done` or `limitSeconds` of real time, which it returns
/// the seconds of. For work that a slow server may hold up.
double tickUntil(const std::function<bool()>& done, double limitSeconds);

}  // namespace test
