/*
 * Puts the saved switches between the game and the audio engine. Requests to play read
 * `bEffectsOn` or `bMusicOn` first, and the volume setters derive those switches from the volume
 * they pass on. The setters change the settings in memory and mark them dirty, but write nothing
 * themselves.
 */
#include "Classes/state/SoundManager.h"

#include <limits>

#include "Classes/state/Global.h"
#include "engine/core/Clock.h"

using engine::audio;
using Global::gameSaveData;

namespace {

constexpr char kMusic[] = "sound/bgm.mp3";
constexpr const char* kPreloadedEffects[] = {
    "sound/Collide.mp3", "sound/Hit.mp3",    "sound/Pocket0.mp3", "sound/Pocket1.mp3",  "sound/Pocket2.mp3",
    "sound/Pocket3.mp3", "sound/Tuning.mp3", "sound/btn.mp3",     "sound/Particle.mp3", "sound/countDown.mp3",
    "sound/score.mp3",   "sound/win.mp3",    "sound/lose.mp3",    "sound/comments.mp3"};

constexpr double kFrequentGapSeconds = 0.1;

bool isAudible(float volume) {
    // A volume within rounding error of 0, about 0.0000001, counts as silence.
    return volume > std::numeric_limits<float>::epsilon();
}

}  // namespace

engine::EffectId SoundManager::playEffect(std::string_view file, bool loop, float pitch, float pan,
                                          float gain) {
    return gameSaveData.bEffectsOn ? audio().playEffect(file, {loop, pitch, pan, gain}) : 0;
}

engine::EffectId SoundManager::playFrequentEffect(std::string_view file, bool loop, float pitch, float pan,
                                                  float gain) {
    // Minus infinity lets the first request through. The moment is shared by all files, so one
    // sound can hold back a different one.
    static double lastPlayed = -std::numeric_limits<double>::infinity();
    const double now = engine::clock::monotonicSeconds();
    if (!gameSaveData.bEffectsOn || now - lastPlayed < kFrequentGapSeconds) return 0;
    // Refused requests do not move this moment, or a steady stream would silence itself: of
    // requests at 0, 0.06 and 0.12 s, the first and the last play.
    lastPlayed = now;
    return playEffect(file, loop, pitch, pan, gain);
}

void SoundManager::playBackgroundMusic(std::string_view file, bool loop) {
    if (gameSaveData.bMusicOn) audio().playMusic(file, loop);
}

void SoundManager::playBackgroundMusic() {
    if (audio().isMusicPlaying()) {
        resumeBackgroundMusic();
    } else {
        playBackgroundMusic(kMusic, true);
    }
}

void SoundManager::resumeBackgroundMusic() {
    if (gameSaveData.bMusicOn) audio().resumeMusic();
}

void SoundManager::setEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
    gameSaveData.bEffectsOn = isAudible(volume);
    if (gameSaveData.bEffectsOn) audio().stopAllEffects();
    gameSaveData.effectsVolume = volume;
    Global::bGameSaveDirty = true;
}

void SoundManager::setBackgroundMusicVolume(float volume) {
    audio().setMusicVolume(volume);
    // The old switch is read before it is overwritten, so that music starts only on the change
    // from off to on and not at each step of a slider.
    const bool wasOn = gameSaveData.bMusicOn;
    gameSaveData.bMusicOn = isAudible(volume);
    if (!gameSaveData.bMusicOn) {
        audio().pauseMusic();
    } else if (!wasOn) {
        // The switch is already on here, which this call needs, as it plays nothing while the
        // switch is off.
        playBackgroundMusic();
    }
    gameSaveData.musicVolume = volume;
    Global::bGameSaveDirty = true;
}

void SoundManager::preloadSound() {
    for (const char* file : kPreloadedEffects) audio().preload(file);
    audio().preloadMusic(kMusic);
}
