/*
 * Reads the system's clocks, or simulated ones built from a starting wall time and the seconds
 * advanced since. The wall clock adds both, while the monotonic clock uses only the seconds. The
 * shared values are atomic, so any thread may read them.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine::clock {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
/// Real monotonic clocks are far from 0, which callers use for "never".
constexpr double kSimulatedUptime = 1000;

std::atomic<bool> simulated = false;
std::atomic<std::int64_t> simulatedStartMicros = 0;
std::atomic<double> simulatedSeconds = 0;

}  // namespace

std::int64_t wallMicros() {
    using namespace std::chrono;
    if (simulated) return simulatedStartMicros + std::llround(simulatedSeconds * kMicrosPerSecond);
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

double wallSeconds() {
    return static_cast<double>(wallMicros()) / kMicrosPerSecond;
}

double monotonicSeconds() {
    using namespace std::chrono;
    if (simulated) return kSimulatedUptime + simulatedSeconds;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void simulate(std::int64_t wallSecondsAtStart) {
    simulatedStartMicros = wallSecondsAtStart * kMicrosPerSecond;
    simulatedSeconds = 0;
    // Set last, so that a thread which sees the simulation on also sees its starting values.
    simulated = true;
}

bool isSimulated() {
    return simulated;
}

void advance(double seconds) {
    simulatedSeconds += seconds;
}

void shiftWall(double seconds) {
    // Moves only the start, which the monotonic clock doesn't read.
    simulatedStartMicros += std::llround(seconds * kMicrosPerSecond);
}

}  // namespace engine::clock
