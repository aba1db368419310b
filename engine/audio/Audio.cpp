/*
 * Plays named effects through the mixer and one music track through the sound device. Effects come
 * from a cache of decoded samples that the voices share, while the track is read from its file.
 * The device is made when something is first loaded and is gone again after sleeping or closing,
 * so the music's volume, pause and looping are remembered beside it and applied to the next one.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundDevice.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

struct Audio::State {
    /// An unreadable file gives an empty sound.
    std::shared_ptr<const Samples> load(std::string_view file) {
        if (const auto found = sounds.find(file); found != sounds.end()) return found->second;
        if (!device) device.emplace(mixer);
        const std::string path = files().find(file);
        std::optional<Samples> samples = path.empty() ? std::nullopt : device->decode(path);
        if (!samples) reportMissing("sound", file);
        // A failure is cached too, as an empty sound, so a bad file is decoded and reported once
        // until the cache is cleared.
        return sounds[std::string(file)] = std::make_shared<Samples>(std::move(samples).value_or(Samples{}));
    }

    void openMusic(std::string_view file) {
        if (file == music.file) return;
        if (!device) device.emplace(mixer);
        const std::string path = files().find(file);
        // The track is opened even for an empty path, because that drops the former one. Without
        // an output openTrack returns true, so the path check is what marks a file that wasn't
        // found as unreadable.
        music = {.file = std::string(file), .readable = device->openTrack(path) && !path.empty()};
        if (!music.readable) reportMissing("sound", file);
    }

    struct Music {
        std::string file;
        bool readable = false;
        bool looping = false;
        bool paused = false;
        /// While asleep: where the track stood, if it was playing.
        std::optional<double> position;
    };

    Mixer mixer;
    // Declared after the mixer and so destroyed before it, since the device's thread calls into
    // the mixer until then.
    std::optional<SoundDevice> device;
    std::map<std::string, std::shared_ptr<const Samples>, std::less<>> sounds;
    Music music;
    float musicVolume = 1;
    bool asleep = false;
};

Audio::Audio() : state_(std::make_unique<State>()) {}

Audio::~Audio() = default;

void Audio::preload(std::string_view file) {
    state_->load(file);
}

EffectId Audio::playEffect(std::string_view file, Playback playback) {
    return state_->mixer.play(state_->load(file), playback);
}

void Audio::stopEffect(EffectId id) {
    state_->mixer.stop(id);
}

void Audio::stopAllEffects() {
    state_->mixer.stopAll();
}

bool Audio::isEffectPlaying(EffectId id) const {
    return state_->mixer.isPlaying(id);
}

void Audio::setEffectsVolume(float volume) {
    state_->mixer.setVolume(volume);
}

float Audio::effectsVolume() const {
    return state_->mixer.volume();
}

void Audio::preloadMusic(std::string_view file) {
    if (!isMusicPlaying()) state_->openMusic(file);
}

void Audio::playMusic(std::string_view file, bool loop) {
    state_->openMusic(file);
    // An unreadable track must not count as looping, or isMusicPlaying would stay true for it.
    state_->music.looping = loop && state_->music.readable;
    state_->device->setTrackVolume(state_->musicVolume);
    state_->device->playTrack(loop);
    resumeMusic();
}

void Audio::pauseMusic() {
    state_->music.paused = true;
    if (state_->device) state_->device->setTrackPaused(true);
}

void Audio::resumeMusic() {
    state_->music.paused = false;
    if (state_->device) state_->device->setTrackPaused(false);
}

bool Audio::isMusicPlaying() const {
    return state_->music.looping || (state_->device && state_->device->isTrackPlaying());
}

bool Audio::isMusicPaused() const {
    return isMusicPlaying() && state_->music.paused;
}

void Audio::setMusicVolume(float volume) {
    // NaN fails the comparison and gives 0; 1.5 gives 1.
    state_->musicVolume = volume > 0 ? std::min(volume, 1.0f) : 0;
    if (state_->device) state_->device->setTrackVolume(state_->musicVolume);
}

float Audio::musicVolume() const {
    return state_->musicVolume;
}

void Audio::sleep() {
    std::optional<SoundDevice>& device = state_->device;
    if (!device || !device->isOpen()) return;
    // Read before the device goes, as the track goes with it. A track that has ended leaves no
    // position, so waking opens it without starting it.
    state_->music.position = device->isTrackPlaying() ? std::optional(device->trackPosition()) : std::nullopt;
    state_->asleep = true;
    device.reset();
}

void Audio::wake() {
    if (!std::exchange(state_->asleep, false)) return;
    SoundDevice& device = state_->device.emplace(state_->mixer);
    const State::Music& music = state_->music;
    if (!music.readable || !device.openTrack(files().find(music.file)) || !music.position) return;
    // Silent until the seek is done, so that the track's beginning isn't heard first. Seeking
    // works only on a track that already plays.
    device.setTrackVolume(0);
    device.playTrack(music.looping);
    device.setTrackPaused(music.paused);
    device.seekTrack(*music.position);
    device.setTrackVolume(state_->musicVolume);
}

void Audio::close() {
    // A wake after this must find nothing to do.
    state_->asleep = false;
    state_->device.reset();
    state_->mixer.stopAll();
    state_->sounds.clear();
    state_->music = {};
}

Audio& audio() {
    static auto& instance = *new Audio;
    return instance;
}

}  // namespace engine
