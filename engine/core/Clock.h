#pragma once

#include <cstdint>

namespace engine {

inline constexpr int kTicksPerSecond = 60;
/// The fixed step of all game logic, on any display.
inline constexpr float kTickSeconds = 1.0f / kTicksPerSecond;

/// The machine's clocks, or simulated ones that move only with the ticks. Safe on any thread.
namespace clock {

/// Microseconds since 1970.
std::int64_t wallMicros();
/// Seconds since 1970.
double wallSeconds();
/// Seconds since some fixed moment; never goes back.
double monotonicSeconds();

/// Noon UTC on 1 January 2025.
inline constexpr std::int64_t kSimulationEpoch = 1'735'732'800;

/// From now on both clocks stand still except for `advance`.
void simulate(std::int64_t wallSecondsAtStart = kSimulationEpoch);
bool isSimulated();
/// Moves the simulated clocks; the director does so once a tick. No effect on the real ones.
void advance(double seconds);
/// Moves the simulated wall clock alone, as setting the machine's clock does while a program runs; the
/// monotonic clock goes on as before. No effect on the real ones.
void shiftWall(double seconds);

}  // namespace clock
}  // namespace engine
