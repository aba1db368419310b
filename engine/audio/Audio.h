#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

/// Names one playing of an effect; never 0.
using EffectId = std::uint32_t;

struct Playback {
    bool loop = false;
    float pitch = 1;  ///< A factor on the speed.
    float pan = 0;    ///< -1 left to 1 right.
    float gain = 1;   ///< 0 to 1, on top of the volume.
};

/// Sound effects and one music track, named as for `files()`. Main thread only.
///
/// The device opens at the first sound. Without one everything behaves the same, in silence. A missing or
/// malformed file is reported once and plays nothing. Volumes run from 0 to 1.
class Audio {
public:
    Audio();
    ~Audio();

    /// Decodes an effect now, so that its first playing starts at once.
    void preload(std::string_view file);

    EffectId playEffect(std::string_view file, Playback playback = {});
    /// Harmless when that effect has ended.
    void stopEffect(EffectId id);
    void stopAllEffects();
    bool isEffectPlaying(EffectId id) const;
    void setEffectsVolume(float volume);
    float effectsVolume() const;

    /// Opens a track now, unless another is playing. Music is decoded while it plays.
    void preloadMusic(std::string_view file);
    /// Replaces the current track. A loop has no gap.
    void playMusic(std::string_view file, bool loop = true);
    void pauseMusic();
    void resumeMusic();
    /// Paused music counts as playing.
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    void setMusicVolume(float volume);
    float musicVolume() const;

    /// Lets go of the device, which would otherwise be fed silence all the while that the application is
    /// minimised. Play nothing until `wake`, which goes on where it left off. Neither is counted.
    void sleep();
    void wake();

    /// Stops all sound and lets go of the device; the next sound opens it again.
    void close();

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Never destroyed.
Audio& audio();

}  // namespace engine
