#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

/// The machine's sound output, and the decoders that come with it. It plays one track, decoding as it goes,
/// under the effects of a mixer that outlives it. There is at most one at a time.
class SoundDevice {
public:
    /// Logs one line when the machine has no output.
    explicit SoundDevice(Mixer& mixer);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool isOpen() const { return open_; }
    /// Nothing for a malformed file. Without an output there is no decoder, and every sound is empty.
    std::optional<Samples> decode(const std::string& fullPath) const;

    /// Stops the track and opens another. False for a malformed file; without an output, true.
    bool openTrack(const std::string& fullPath);
    void playTrack(bool loop);
    void setTrackPaused(bool paused);
    void setTrackVolume(float volume);
    bool isTrackPlaying() const;
    /// Seconds from the start of the track.
    double trackPosition() const;
    void seekTrack(double seconds);

private:
    struct Track;

    std::unique_ptr<Track> track_;
    bool open_ = false;
};

}  // namespace engine
