/*
 * Opens the machine's output through SDL_mixer, which plays the track and then hands each buffer
 * to the mixer for the effects. If opening fails, the object stays usable but silent. A non-null
 * track means an open output and loaded music, so the track methods test only that.
 */
#include "engine/audio/SoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// 12 ms: a click must come with the contact that it belongs to.
constexpr int kBufferFrames = 512;

void feed(void* mixer, Uint8* output, int bytes) {
    // SDL counts bytes: 2048 of them are 1024 samples, or 512 stereo pairs.
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<std::int16_t*>(output), bytes / sizeof(std::int16_t)});
}

}  // namespace

struct SoundDevice::Track {
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music;
};

SoundDevice::SoundDevice(Mixer& mixer) {
    // Signals belong to the program; SDL would turn them into events that nobody may be reading.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open_ = started &&
            Mix_OpenAudioDevice(Mixer::kRate, AUDIO_S16SYS, Mixer::kChannels, kBufferFrames, nullptr, 0) == 0;
    if (open_) {
        Mix_SetPostMix(feed, &mixer);
        return;
    }
    log("Playing without sound: {}", SDL_GetError());
    // Undoes the subsystem's start when only the opening of the output failed; the destructor does
    // nothing in that case.
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundDevice::~SoundDevice() {
    if (!open_) return;
    // The music must be freed while SDL_mixer is still open, and the mixer unhooked before the
    // output closes.
    track_.reset();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<Samples> SoundDevice::decode(const std::string& fullPath) const {
    if (!open_) return Samples{};
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(fullPath.c_str()),
                                                                     Mix_FreeChunk);
    if (!chunk) return std::nullopt;
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    // Copied because the chunk is freed on return. Its length is in bytes, two to a sample.
    return Samples(first, first + chunk->alen / sizeof(std::int16_t));
}

bool SoundDevice::openTrack(const std::string& fullPath) {
    if (!open_) return true;
    track_ = std::make_unique<Track>(Track{{Mix_LoadMUS(fullPath.c_str()), Mix_FreeMusic}});
    // Music that didn't load leaves no track at all, which keeps the other methods from passing
    // null on.
    if (!track_->music) track_.reset();
    return track_ != nullptr;
}

void SoundDevice::playTrack(bool loop) {
    constexpr int kForever = -1;
    if (track_) Mix_PlayMusic(track_->music.get(), loop ? kForever : 1);
}

void SoundDevice::setTrackPaused(bool paused) {
    if (track_) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void SoundDevice::setTrackVolume(float volume) {
    // Volume 0.5 becomes 64 of SDL_mixer's 128 steps.
    if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

double SoundDevice::trackPosition() const {
    return track_ ? Mix_GetMusicPosition(track_->music.get()) : 0;
}

void SoundDevice::seekTrack(double seconds) {
    // SDL_mixer gives -1 for a position that it can't tell; such a track just plays from its
    // start.
    if (track_ && seconds > 0) Mix_SetMusicPosition(seconds);
}

bool SoundDevice::isTrackPlaying() const {
    return track_ && Mix_PlayingMusic() != 0;
}

}  // namespace engine
