#include "engine/core/Random.h"

#include <cstdlib>
#include <random>

namespace engine::random {
namespace {

/// A float holds 24 bits exactly; a draw with more could round up to 1.
constexpr int kFloatBits = 24;
constexpr float kUnitStep = 1.0f / (1 << kFloatBits);
constexpr int kLibcBits = 31;
constexpr int kTwisterBits = 32;
static_assert(RAND_MAX == (1u << kLibcBits) - 1);

bool pinned = false;

std::mt19937& twister() {
    static std::mt19937 generator;
    return generator;
}

}  // namespace

void seed(std::uint32_t value) {
    if (pinned) return;
    std::srand(value);
    twister().seed(value);
}

void pinSeed(std::uint32_t value) {
    pinned = false;
    seed(value);
    pinned = true;
}

int libcInt() {
    return std::rand();
}

float libcUnit() {
    return static_cast<float>(libcInt() >> (kLibcBits - kFloatBits)) * kUnitStep;
}

float unit() {
    return static_cast<float>(twister()() >> (kTwisterBits - kFloatBits)) * kUnitStep;
}

float between(float low, float high) {
    return low + (high - low) * unit();
}

int integer(int low, int high) {
    if (high <= low) return low;
    // Not a standard distribution: those differ between libraries, and a seed must replay anywhere.
    const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>((twister()() * count) >> kTwisterBits));
}

}  // namespace engine::random
