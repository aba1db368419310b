#pragma once

namespace test {

/// Runs the engine for that many ticks of simulated time, letting workers finish before each.
void runTicks(int count = 1);

/// The same for a span of game time, rounded up to whole ticks.
void runSeconds(float seconds);

}  // namespace test
