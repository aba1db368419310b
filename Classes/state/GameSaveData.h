/*
 * Lays out the settings and offline statistics as one block of 112 bytes that is stored byte for
 * byte. Padding is spelled out and the assertions pin the offsets, so a change of order, type or
 * size that would misread existing saves stops the build. After a load, `sanitize` has to run
 * before the flags and volumes are used, since stored bytes can hold values that a bool or a
 * volume must not have. The initialisers are the values of a player without a save.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// The settings, first-visit flags and offline statistics kept between runs. Saved as it lies in memory;
/// whoever changes it sets `Global::bGameSaveDirty`.
struct GameSaveData {
    // Also replaces a loaded volume that is not a number.
    static constexpr float kDefaultVolume = 0.5f;
    /// Indexed by `AILevel`.
    using ByDifficulty = std::array<std::int32_t, 3>;

    /// Makes a freshly loaded image safe to use.
    void sanitize();

    bool bFirstMainMenu = true;
    bool bFirstLevelMode = true;
    bool bFirstEndless = true;
    // Three flags end at offset 3 and the next integer needs offset 4. A named byte has a defined
    // value in the saved image, unlike padding that the compiler adds.
    std::uint8_t padding0 = 0;
    std::int32_t endlessBestScore = 0;  ///< The record that the screens show.
    std::int32_t endlessTopScore = 0;
    std::int32_t ball8Wins = 0;
    std::int32_t ball8Losses = 0;
    std::int32_t ball8BestCombo = 0;
    std::int32_t ball8BestScore = 0;
    std::int32_t ball9Wins = 0;
    std::int32_t ball9Losses = 0;
    std::int32_t ball9BestCombo = 0;
    std::int32_t ball9BestScore = 0;
    bool bMusicOn = true;
    bool bEffectsOn = true;
    std::uint8_t padding1[2] = {};
    float musicVolume = kDefaultVolume;
    float effectsVolume = kDefaultVolume;
    // Holds its place in the layout: without it the snooker statistics would move from offset 60
    // to 56.
    std::uint32_t reserved = 1;
    // Each array is three 4-byte counts, 12 bytes, so the four start at 60, 72, 84 and 96.
    ByDifficulty snookerWins = {};
    ByDifficulty snookerLosses = {};
    ByDifficulty snookerBestCombo = {};
    ByDifficulty snookerBestScore = {};
    bool bSwitchHand = false;  ///< The power bar is on the other side.
    // Fills 109 up to 112, a multiple of the 4-byte alignment.
    std::uint8_t padding2[3] = {};
};

static_assert(sizeof(GameSaveData) == 112);
static_assert(offsetof(GameSaveData, bFirstMainMenu) == 0);
static_assert(offsetof(GameSaveData, bFirstLevelMode) == 1);
static_assert(offsetof(GameSaveData, bFirstEndless) == 2);
static_assert(offsetof(GameSaveData, endlessBestScore) == 4);
static_assert(offsetof(GameSaveData, endlessTopScore) == 8);
static_assert(offsetof(GameSaveData, ball8Wins) == 12);
static_assert(offsetof(GameSaveData, ball8Losses) == 16);
static_assert(offsetof(GameSaveData, ball8BestCombo) == 20);
static_assert(offsetof(GameSaveData, ball8BestScore) == 24);
static_assert(offsetof(GameSaveData, ball9Wins) == 28);
static_assert(offsetof(GameSaveData, ball9Losses) == 32);
static_assert(offsetof(GameSaveData, ball9BestCombo) == 36);
static_assert(offsetof(GameSaveData, ball9BestScore) == 40);
static_assert(offsetof(GameSaveData, bMusicOn) == 44);
static_assert(offsetof(GameSaveData, bEffectsOn) == 45);
static_assert(offsetof(GameSaveData, musicVolume) == 48);
static_assert(offsetof(GameSaveData, effectsVolume) == 52);
static_assert(offsetof(GameSaveData, reserved) == 56);
static_assert(offsetof(GameSaveData, snookerWins) == 60);
static_assert(offsetof(GameSaveData, snookerLosses) == 72);
static_assert(offsetof(GameSaveData, snookerBestCombo) == 84);
static_assert(offsetof(GameSaveData, snookerBestScore) == 96);
static_assert(offsetof(GameSaveData, bSwitchHand) == 108);
