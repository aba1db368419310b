#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

/// A sine wave, or a band of noise, that swells and dies away. Times are seconds.
struct Voice {
    bool noise = false;
    double start = 0;
    double hertz = 440;
    double slide = 1;  ///< The pitch that it glides to, as a multiple of `hertz`.
    double gain = 1;
    double attack = 0;
    double decay = 0;    ///< How long it takes to fall by 60 dB.
    double held = 0;     ///< When it is damped, counted from `start`; 0 lets it ring out.
    double pan = 0;      ///< From -1, left, to 1.
    double quality = 1;  ///< Of noise: the higher, the narrower the band.
    double tremolo = 0;  ///< Depth, 0 to 1.
};

/// A stereo recording that voices are mixed into.
class Track {
public:
    void add(const Voice& voice);
    /// Adds the echoes of a small room, `share` as loud as the sound itself.
    void reverberate(double share);
    /// Ends the track with a short fade.
    void cut(double seconds);
    /// Ends the track, and mixes what rings on into its beginning, so that it repeats without a seam.
    void loop(double seconds);
    /// Scales the track so that its highest sample lies that far under full scale.
    void normalize(double peakDecibels);

    /// Its header tells decoders how much silence the encoding added at either end.
    std::string mp3() const;

private:
    void lengthen(size_t samples);

    std::array<std::vector<float>, 2> channels_;
    uint32_t noiseState_ = 1;
};

}  // namespace bake
