#include "engine/audio/Audio.h"

#include <map>
#include <optional>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundDevice.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

using Bus = Mixer::Bus;

struct Audio::State {
    /// An unreadable file gives an empty sound.
    std::shared_ptr<const Samples> load(std::string_view file) {
        if (const auto found = sounds.find(file); found != sounds.end()) return found->second;
        if (!device) device.emplace(mixer);
        const std::string path = files().find(file);
        std::optional<Samples> samples = path.empty() ? std::nullopt : device->decode(path);
        if (!samples) reportMissing("sound", file);
        return sounds[std::string(file)] = std::make_shared<Samples>(std::move(samples).value_or(Samples{}));
    }

    Mixer mixer;
    std::optional<SoundDevice> device;
    std::map<std::string, std::shared_ptr<const Samples>, std::less<>> sounds;
    EffectId music = 0;
};

Audio::Audio() : state_(std::make_unique<State>()) {}

Audio::~Audio() = default;

void Audio::preload(std::string_view file) {
    state_->load(file);
}

EffectId Audio::playEffect(std::string_view file, Playback playback) {
    return state_->mixer.play(Bus::Effects, state_->load(file), playback);
}

void Audio::stopEffect(EffectId id) {
    state_->mixer.stop(id);
}

void Audio::stopAllEffects() {
    state_->mixer.stopAll(Bus::Effects);
}

bool Audio::isEffectPlaying(EffectId id) const {
    return state_->mixer.isPlaying(id);
}

void Audio::setEffectsVolume(float volume) {
    state_->mixer.setVolume(Bus::Effects, volume);
}

float Audio::effectsVolume() const {
    return state_->mixer.volume(Bus::Effects);
}

void Audio::playMusic(std::string_view file, bool loop) {
    state_->mixer.stopAll(Bus::Music);
    resumeMusic();
    state_->music = state_->mixer.play(Bus::Music, state_->load(file), {.loop = loop});
}

void Audio::pauseMusic() {
    state_->mixer.setPaused(Bus::Music, true);
}

void Audio::resumeMusic() {
    state_->mixer.setPaused(Bus::Music, false);
}

bool Audio::isMusicPlaying() const {
    return state_->mixer.isPlaying(state_->music);
}

bool Audio::isMusicPaused() const {
    return isMusicPlaying() && state_->mixer.isPaused(Bus::Music);
}

void Audio::setMusicVolume(float volume) {
    state_->mixer.setVolume(Bus::Music, volume);
}

float Audio::musicVolume() const {
    return state_->mixer.volume(Bus::Music);
}

void Audio::close() {
    state_->device.reset();
    state_->mixer.stopAll(Bus::Effects);
    state_->mixer.stopAll(Bus::Music);
    state_->sounds.clear();
}

Audio& audio() {
    static auto& instance = *new Audio;
    return instance;
}

}  // namespace engine
