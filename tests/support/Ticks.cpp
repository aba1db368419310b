/*
 * Drives the director tick by tick on the simulated clock, either in step with the worker tasks
 * or, for work that waits on a server, against real time.
 */
#include "tests/support/Ticks.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/TaskPool.h"
#include "engine/scene/Director.h"

namespace test {

void runTicks(int count) {
    if (!engine::clock::isSimulated()) engine::clock::simulate();
    for (int i = 0; i < count; ++i) {
        engine::tasks().waitUntilIdle();
        engine::director().tick();
    }
}

void runSeconds(float seconds) {
    // A float product may land a hair above a whole number, and ceil would then add a tick that
    // nobody asked for.
    constexpr float kRoundingSlack = 1e-3f;
    runTicks(static_cast<int>(std::ceil(seconds * engine::kTicksPerSecond - kRoundingSlack)));
}

double tickUntil(const std::function<bool()>& done, double limitSeconds) {
    if (!engine::clock::isSimulated()) engine::clock::simulate();
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    while (!done() && elapsed() < limitSeconds) {
        // Nothing here waits for the workers, so real time has to pass between ticks for them to
        // get on.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine::director().tick();
    }
    return elapsed();
}

}  // namespace test
