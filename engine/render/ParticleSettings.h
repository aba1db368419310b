#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

/// A value that each particle draws from `base - variance` to `base + variance`.
template <class T>
struct Varied {
    T base{};
    T variance{};
};

/// Describes a particle system. Lengths are points, times seconds, angles degrees.
///
/// Its file is one JSON object with these members as keys, all optional. A varied number is a number or
/// `[base, variance]`; a point is `[x, y]`; a colour is `[r, g, b, a]` from 0 to 1, with its variance under
/// "startColorVariance" or "endColorVariance". "texture" is a file beside this one, else a path
/// among the assets; an absolute one, or one with "..", stands for none:
///
///     {"texture": "spark.png", "count": 60, "life": [0.6, 0.2], "speed": [40, 20], "angle": [90, 180],
///      "startSize": [24, 8], "endSize": 4, "startColor": [1, 0.8, 0.3, 1], "endColor": [1, 0.4, 0, 0],
///      "additive": true}
struct ParticleSettings {
    static constexpr float kForever = -1;
    static constexpr float kSameAsStart = -1;
    static constexpr int kMaxCount = 2000;

    /// Empty is a soft round dot.
    std::string texture;
    bool additive = false;
    /// The most that live at once.
    int count = 50;
    /// Particles a second; 0 is `count` in each mean life.
    float rate = 0;
    /// How long it emits.
    float duration = kForever;
    /// Whether particles stay where they were emitted when the system moves.
    bool free = true;

    Varied<float> life{1};
    /// Half the size of the box, around the node's origin, in which particles appear.
    Vec2 spread;
    /// They appear this far out along their direction.
    Varied<float> radius;
    /// The direction, counter-clockwise from the x axis.
    Varied<float> angle{90};
    Varied<float> speed;
    Vec2 gravity;
    /// Away from the place of emission, and counter-clockwise around it.
    Varied<float> radialAcceleration;
    Varied<float> tangentialAcceleration;

    Varied<float> startSize{16};
    Varied<float> endSize{kSameAsStart};
    Varied<float> startSpin;
    Varied<float> endSpin;
    Varied<ColorF> startColor{{1, 1, 1, 1}, {0, 0, 0, 0}};
    Varied<ColorF> endColor{{1, 1, 1, 0}, {0, 0, 0, 0}};

    /// Nothing when the file is missing or malformed, which is reported.
    static std::optional<ParticleSettings> load(const std::string& path);
    /// A system that shows nothing, in place of one whose file could not be loaded.
    static ParticleSettings none() { return {.count = 0, .duration = 0}; }
    /// One burst of many colours in all directions.
    static ParticleSettings explosion(int count);
};

}  // namespace engine
