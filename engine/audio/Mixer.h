#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

/// Left and right samples in turn, at `Mixer::kRate`.
using Samples = std::vector<std::int16_t>;

/// Adds the playing effects up into one stereo signal. The device's thread calls `mix`; the main thread
/// does all else.
class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    /// Beyond this many the oldest effect gives way.
    static constexpr std::size_t kMaxEffects = 32;

    /// An empty sound ends at once unless it loops.
    EffectId play(std::shared_ptr<const Samples> sound, Playback playback);
    void stop(EffectId id);
    void stopAll();
    bool isPlaying(EffectId id) const;

    void setVolume(float volume);
    float volume() const;

    /// Adds the next samples to what `output` holds.
    void mix(std::span<std::int16_t> output);

private:
    struct Voice {
        EffectId id;
        std::shared_ptr<const Samples> sound;
        Playback playback;
        double position = 0;  ///< In pairs of samples.

        std::size_t length() const { return sound->size() / kChannels; }
        bool hasEnded() const { return !playback.loop && position >= static_cast<double>(length()); }
        void addTo(std::span<float> sum, float volume);
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> sum_;
    float volume_ = 1;
    EffectId lastId_ = 0;
};

}  // namespace engine
