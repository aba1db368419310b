/*
 * Mixes the playing effects into the device's 16-bit stereo output. Each effect is a voice with
 * its own fractional position in shared samples; the main thread adds and removes voices while the
 * device's thread advances them, so one mutex guards them all. Sums are kept as floats and limited
 * only at the end.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr float kSlowestPitch = 0.125f;
constexpr float kFastestPitch = 8;

/// Unlike std::clamp it also tames NaN.
float limit(float value, float low, float high) {
    // NaN fails the comparison and becomes the low bound.
    return value > low ? std::min(value, high) : low;
}

std::int16_t toSample(float value) {
    using Range = std::numeric_limits<std::int16_t>;
    return static_cast<std::int16_t>(std::lrint(limit(value, Range::min(), Range::max())));
}

}  // namespace

void Mixer::Voice::addTo(std::span<float> sum, float volume) {
    const std::size_t count = length();
    if (count == 0) return;
    const float gain = volume * playback.gain;
    // Panning only turns the far side down: pan 0.5 gives left 0.5 and right 1, and the centre
    // leaves both at full gain.
    const float gains[kChannels] = {gain * std::min(1.0f, 1 - playback.pan),
                                    gain * std::min(1.0f, 1 + playback.pan)};
    const Samples& samples = *sound;
    for (std::size_t out = 0; out + kChannels <= sum.size() && !hasEnded(); out += kChannels) {
        const auto here = static_cast<std::size_t>(position);
        // The sample pair to blend towards: a loop's last pair leads into its first, without a
        // gap, and otherwise the last pair is held.
        const std::size_t next = here + 1 < count ? here + 1 : playback.loop ? 0 : here;
        const auto share = static_cast<float>(position - static_cast<double>(here));
        for (int channel = 0; channel < kChannels; ++channel) {
            const float from = samples[here * kChannels + channel];
            const float to = samples[next * kChannels + channel];
            // At position 2.25, samples of 100 and 200 give 125.
            sum[out + channel] += (from + (to - from) * share) * gains[channel];
        }
        position += playback.pitch;
        // The remainder keeps the fraction, so a loop of 100 pairs goes on from 100.5 at 0.5.
        if (playback.loop && position >= static_cast<double>(count)) position = std::fmod(position, count);
    }
}

EffectId Mixer::play(std::shared_ptr<const Samples> sound, Playback playback) {
    playback.pitch = limit(playback.pitch, kSlowestPitch, kFastestPitch);
    playback.pan = limit(playback.pan, -1, 1);
    playback.gain = limit(playback.gain, 0, 1);

    const std::lock_guard lock(mutex_);
    // Skips 0 when the counter wraps.
    if (++lastId_ == 0) ++lastId_;
    voices_.push_back({lastId_, std::move(sound), playback});
    // An empty sound is dropped here but still gets an id. New voices go to the back, so the front
    // one is the oldest.
    if (voices_.back().hasEnded()) voices_.pop_back();
    if (voices_.size() > kMaxEffects) voices_.erase(voices_.begin());
    return lastId_;
}

void Mixer::stop(EffectId id) {
    const std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& voice) { return voice.id == id; });
}

void Mixer::stopAll() {
    const std::lock_guard lock(mutex_);
    voices_.clear();
}

bool Mixer::isPlaying(EffectId id) const {
    const std::lock_guard lock(mutex_);
    return std::ranges::find(voices_, id, &Voice::id) != voices_.end();
}

void Mixer::setVolume(float volume) {
    const std::lock_guard lock(mutex_);
    volume_ = limit(volume, 0, 1);
}

float Mixer::volume() const {
    const std::lock_guard lock(mutex_);
    return volume_;
}

void Mixer::mix(std::span<std::int16_t> output) {
    const std::lock_guard lock(mutex_);
    // Starts from what the output already holds, which is the music.
    sum_.assign(output.begin(), output.end());
    for (Voice& voice : voices_) voice.addTo(sum_, volume_);
    std::erase_if(voices_, [](const Voice& voice) { return voice.hasEnded(); });
    std::ranges::transform(sum_, output.begin(), toSample);
}

}  // namespace engine
