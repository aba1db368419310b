#include "tests/support/Ticks.h"

#include <cmath>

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
    constexpr float kRoundingSlack = 1e-3f;
    runTicks(static_cast<int>(std::ceil(seconds * engine::kTicksPerSecond - kRoundingSlack)));
}

}  // namespace test
