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

/// Adds the playing sounds up into one stereo signal. The device's thread calls `mix`; the main thread
/// does all else.
class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    /// Beyond this many the oldest effect gives way.
    static constexpr std::size_t kMaxEffects = 32;

    /// Each bus has a volume and a pause of its own.
    enum class Bus { Effects, Music };

    /// An empty sound ends at once unless it loops.
    EffectId play(Bus bus, std::shared_ptr<const Samples> sound, Playback playback);
    void stop(EffectId id);
    void stopAll(Bus bus);
    bool isPlaying(EffectId id) const;

    void setVolume(Bus bus, float volume);
    float volume(Bus bus) const;
    void setPaused(Bus bus, bool paused);
    bool isPaused(Bus bus) const;

    /// Overwrites `output` with the next samples.
    void mix(std::span<std::int16_t> output);

private:
    struct Voice {
        EffectId id;
        Bus bus;
        std::shared_ptr<const Samples> sound;
        Playback playback;
        double position = 0;  ///< In pairs of samples.

        std::size_t length() const { return sound->size() / kChannels; }
        bool hasEnded() const { return !playback.loop && position >= static_cast<double>(length()); }
        void addTo(std::span<float> sum, float volume);
    };
    struct BusState {
        float volume = 1;
        bool paused = false;
    };

    BusState& stateOf(Bus bus) { return bus == Bus::Music ? music_ : effects_; }
    const BusState& stateOf(Bus bus) const { return bus == Bus::Music ? music_ : effects_; }

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> sum_;
    BusState effects_;
    BusState music_;
    EffectId lastId_ = 0;
};

}  // namespace engine
