#pragma once

#include <optional>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

/// The machine's sound output, fed by a mixer that outlives it, and the decoders that come with it. There
/// is at most one at a time.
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

private:
    bool open_ = false;
};

}  // namespace engine
