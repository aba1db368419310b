#pragma once

#include <string_view>

#include "engine/audio/Audio.h"

/// Plays effects and music under the switches and volumes of the saved settings. Main thread only.
class SoundManager {
public:
    /// 0 when effects are switched off.
    static engine::EffectId playEffect(std::string_view file, bool loop = false, float pitch = 1,
                                       float pan = 0, float gain = 1);
    /// For sounds asked for many times a second: at most one plays in 0.1 s, the others give 0.
    static engine::EffectId playFrequentEffect(std::string_view file, bool loop = false, float pitch = 1,
                                               float pan = 0, float gain = 1);

    static void playBackgroundMusic(std::string_view file, bool loop);
    /// Resumes the current track, or starts the game's own.
    static void playBackgroundMusic();
    static void resumeBackgroundMusic();

    /// 0 to 1. A volume of 0 turns the switch off, any other turns it on.
    static void setEffectsVolume(float volume);
    static void setBackgroundMusicVolume(float volume);

    static void preloadSound();
};
