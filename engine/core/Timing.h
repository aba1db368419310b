#pragma once

namespace engine {

/// When a scheduled function runs. Times are seconds of game time.
struct Timing {
    static constexpr int kForever = -1;

    float interval = 0;     ///< Between calls; 0 is every tick.
    int repeat = kForever;  ///< Calls after the first.
    float delay = 0;        ///< Before the first call; 0 is one interval.
};

}  // namespace engine
