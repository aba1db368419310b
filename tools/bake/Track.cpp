/*
 * Synthesizes a stereo sound in memory and encodes it as MP3. add mixes voices into two float
 * channels, which lengthen keeps equally long as they grow. The effects then work on the whole mix
 * in place: reverberate adds a tail, cut or loop sets the final length, and normalize sets the
 * level. mp3 reads the samples without changing them, so it comes last.
 */
#include "tools/bake/Track.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "tools/bake/Files.h"

namespace bake {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kKilobitsPerSecond = 160;
constexpr double kPi = std::numbers::pi;
// A thousandth of the level, or -60 dB: where a decay is taken to have ended.
constexpr double kInaudible = 0.001;
constexpr double kDampingSeconds = 0.25;
constexpr double kTremoloHertz = 4.5;
constexpr double kLongestSeconds = 600;

size_t samplesIn(double seconds) {
    // Written as a negation so that NaN is refused too. The upper limit also bounds the memory
    // that one time can ask for.
    if (!(seconds >= 0 && seconds <= kLongestSeconds)) throw Error("a time is out of range");
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

/// The factor per sample that multiplies a value by `ratio` in `seconds`.
double stepFor(double ratio, double seconds) {
    // Half a second is 22050 samples, so the factor is the 22050th root of `ratio`. Times under
    // one sample count as one, which avoids dividing by zero.
    return std::pow(ratio, 1 / std::max(1.0, seconds * kSampleRate));
}

/// A state-variable band-pass filter; it stays stable while its pitch moves.
class BandPass {
public:
    // Call once for each sample, in order, as the two fields carry the state from one to the next.
    // The pitch is capped at 0.45 of the sample rate, because the tangent runs off to infinity at
    // 0.5.
    double next(double input, double hertz, double quality) {
        const double g = std::tan(kPi * std::min(hertz / kSampleRate, 0.45));
        const double band = (g * (input - low_) + band_) / (1 + g * (g + 1 / quality));
        band_ = 2 * band - band_;
        low_ += 2 * g * band;
        // Evens out the loudness of low and high, narrow and wide bands.
        return band / std::sqrt(quality * g);
    }

private:
    double band_ = 0;
    double low_ = 0;
};

/// Echoes of `sound` every `delay` samples, each duller than the last.
void addEchoes(const std::vector<float>& sound, size_t delay, std::vector<float>& echoes) {
    // Below 1, so that the echoes die away.
    constexpr float kFeedback = 0.8f;
    constexpr float kDullness = 0.4f;
    std::vector<float> line(delay);
    float dull = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        // The buffer is a ring: before it is overwritten, the slot holds what was stored `delay`
        // samples ago.
        float& slot = line[i % delay];
        echoes[i] += slot;
        // Mixes 0.6 of the new value with 0.4 of the old, which wears off the high frequencies on
        // each round.
        dull = std::lerp(slot, dull, kDullness);
        slot = sound[i] + dull * kFeedback;
    }
}

/// Smears clicks in time without colouring them.
void diffuse(std::vector<float>& sound, size_t delay) {
    std::vector<float> line(delay);
    for (size_t i = 0; i < sound.size(); ++i) {
        float& slot = line[i % delay];
        const float fed = sound[i] + slot / 2;
        // An all-pass filter. A single click of 1 becomes -0.5 at once, 0.75 after `delay` samples
        // and 0.375 after twice that.
        sound[i] = slot - fed / 2;
        slot = fed;
    }
}

}  // namespace

void Track::lengthen(size_t samples) {
    // Grows but does not shrink; the new samples are silent.
    for (auto& channel : channels_) channel.resize(std::max(channel.size(), samples));
}

void Track::add(const Voice& voice) {
    // Half the sample rate is the highest pitch that samples can carry; from there on a voice is
    // left out without an error.
    if (voice.hertz * 2 >= kSampleRate) return;
    if (voice.hertz <= 0 || voice.slide <= 0 || voice.quality <= 0)
        throw Error("hz, slide and q must be above 0");
    const double ringing = voice.attack + voice.decay;
    const size_t first = samplesIn(voice.start);
    // A held note ends a quarter of a second after its release, or sooner if it has rung out. With
    // a decay of 2 and `held` at 0.5 it lasts 0.75 seconds.
    const size_t count =
        samplesIn(voice.held > 0 ? std::min(ringing, voice.held + kDampingSeconds) : ringing);
    const size_t rising = samplesIn(voice.attack);
    // Without `held` this is the end of the voice, so the extra damping does not set in.
    const size_t damped = voice.held > 0 ? samplesIn(voice.held) : count;
    lengthen(first + count);

    const double fall = stepFor(kInaudible, voice.decay);
    const double damping = stepFor(kInaudible, kDampingSeconds);
    // Spread over attack and decay together: a slide of 2 ends an octave higher if the note rings
    // out.
    const double glide = stepFor(voice.slide, ringing);
    // The squares add up to 1, so loudness stays even across the stereo field. A pan of -1 is all
    // left, 0 gives both sides 0.707, and 1 is all right.
    const std::array sides{std::cos((voice.pan + 1) * kPi / 4), std::sin((voice.pan + 1) * kPi / 4)};
    BandPass filter;
    double level = voice.gain, hertz = voice.hertz, phase = 0;
    for (size_t i = 0; i < count; ++i) {
        phase += 2 * kPi * hertz / kSampleRate;
        // Advances for tones as well, so the hiss of a voice depends on the voices added before
        // it.
        noiseState_ = noiseState_ * 1664525 + 1013904223;
        const double hiss = static_cast<int32_t>(noiseState_) / 2147483648.0;
        double sample = level * (voice.noise ? filter.next(hiss, hertz, voice.quality) : std::sin(phase));
        if (voice.tremolo > 0) {
            // Swings between full level and 1 - tremolo, starting at full: 0.4 dips to 0.6.
            sample *= 1 - voice.tremolo *
                              (1 - std::cos(2 * kPi * kTremoloHertz * static_cast<double>(i) / kSampleRate)) /
                              2;
        }
        // The level holds still during the attack, so the decay starts from the full gain.
        if (i < rising) {
            sample *= static_cast<double>(i) / static_cast<double>(rising);
        } else {
            level *= i < damped ? fall : fall * damping;
        }
        hertz *= glide;
        for (size_t side = 0; side < sides.size(); ++side)
            channels_[side][first + i] += static_cast<float>(sample * sides[side]);
    }
}

void Track::reverberate(double share) {
    if (share <= 0) return;
    constexpr double kTailSeconds = 1.5;
    // In samples, from about 25 to 41 ms. The delays share no factor, so echoes of different walls
    // seldom fall together.
    constexpr std::array<size_t, 6> kWalls{1123, 1277, 1409, 1531, 1667, 1823};
    constexpr std::array<size_t, 3> kDiffusers{547, 331, 113};
    constexpr size_t kStereoSpread = 29;
    lengthen(channels_[0].size() + samplesIn(kTailSeconds));
    for (size_t side = 0; side < channels_.size(); ++side) {
        std::vector<float>& sound = channels_[side];
        std::vector<float> echoes(sound.size());
        // The right side gets slightly longer delays, so the two ears hear different echoes.
        // `sound` must stay dry until all walls have read it.
        for (const size_t delay : kWalls) addEchoes(sound, delay + side * kStereoSpread, echoes);
        for (const size_t delay : kDiffusers) diffuse(echoes, delay);
        for (size_t i = 0; i < sound.size(); ++i) sound[i] += echoes[i] * static_cast<float>(share / 4);
    }
}

void Track::cut(double seconds) {
    const size_t length = samplesIn(seconds);
    // The last fifth fades out, down to zero on the very last sample. A shorter sound is first
    // padded with silence.
    const size_t fade = length / 5;
    for (auto& channel : channels_) {
        channel.resize(length);
        for (size_t i = 0; i < fade; ++i)
            channel[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

void Track::loop(double seconds) {
    // At least 1, since the length is a divisor below.
    const size_t length = std::max<size_t>(1, samplesIn(seconds));
    for (auto& channel : channels_) {
        // Folds what rings past the end back onto the start, so the loop runs on without a gap.
        // With a length of 3, samples 3 and 4 are added to 0 and 1.
        for (size_t i = length; i < channel.size(); ++i) channel[i % length] += channel[i];
        channel.resize(length);
    }
}

void Track::normalize(double peakDecibels) {
    float peak = 0;
    for (const auto& channel : channels_) {
        for (const float sample : channel) peak = std::max(peak, std::abs(sample));
    }
    if (peak == 0) throw Error("the sound is silent");
    // One factor for both channels keeps the panning as it was. A peak of -6 dB scales the loudest
    // sample to about 0.5.
    const auto factor = static_cast<float>(std::pow(10, peakDecibels / 20) / peak);
    for (auto& channel : channels_) {
        for (float& sample : channel) sample *= factor;
    }
}

std::string Track::mp3() const {
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_brate(lame.get(), kKilobitsPerSecond);
    lame_set_quality(lame.get(), 5);
    if (lame_init_params(lame.get()) < 0) throw Error("the MP3 encoder does not start");

    const int samples = static_cast<int>(channels_[0].size());
    const int room = samples * 5 / 4 + 2 * 7200;  // The worst case that LAME documents.
    std::string bytes(room, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const int body = lame_encode_buffer_ieee_float(lame.get(), channels_[0].data(), channels_[1].data(),
                                                   samples, out, room);
    // A failed encode skips the flush and passes its negative code on, so one check covers both
    // calls.
    const int tail = body < 0 ? body : lame_encode_flush(lame.get(), out + body, room - body);
    if (tail < 0) throw Error("the MP3 encoder failed");
    // Has to follow the flush, as the tag describes the finished stream. It overwrites the first
    // frame, which LAME reserves for it, so the length does not change.
    lame_get_lametag_frame(lame.get(), out, bytes.size());
    bytes.resize(static_cast<size_t>(body) + tail);
    return bytes;
}

}  // namespace bake
