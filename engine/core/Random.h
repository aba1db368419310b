#pragma once

#include <cstdint>
#include <utility>

/// The two random sources of a run, the C library's and one shared Mersenne Twister. Main thread only.
namespace engine::random {

/// Seeds both sources, unless the seed is pinned.
void seed(std::uint32_t value);
/// Seeds both sources and makes later calls of `seed` do nothing, so that a run can be repeated.
void pinSeed(std::uint32_t value);

/// The C library's generator: 0 to 2^31 - 1.
int libcInt();
/// The C library's generator scaled to [0, 1).
float libcUnit();

/// The shared generator: [0, 1).
float unit();
/// The shared generator: from `low` up to `high`.
float between(float low, float high);
/// The shared generator: `low` to `high`, both included.
int integer(int low, int high);

/// Shuffles an array or a vector with the shared generator.
template <class Range>
void shuffle(Range& range) {
    for (int i = static_cast<int>(range.size()) - 1; i > 0; --i) std::swap(range[i], range[integer(0, i)]);
}

}  // namespace engine::random
