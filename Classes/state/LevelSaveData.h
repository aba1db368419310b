#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// The progress through the challenge levels, which count from 0. Saved as it lies in memory; whoever
/// changes it sets `Global::bLevelSaveDirty`.
struct LevelSaveData {
    static constexpr int kSlots = 80;
    static constexpr int kMaxStars = 3;

    /// Makes a freshly loaded image safe to use in a game of `levelCount` levels.
    void sanitize(int levelCount);

    std::int32_t currentLevel = 0;  ///< Last started or chosen.
    std::int32_t maxLevel = 0;      ///< The highest unlocked.
    std::array<std::int32_t, kSlots> reserved = {};
    std::array<std::int32_t, kSlots> stars = {};          ///< The best rating; 0 is never cleared.
    std::array<std::uint8_t, kSlots> newLevelFlags = {};  ///< 1 from unlocking to the first start.
};

static_assert(sizeof(LevelSaveData) == 728);
static_assert(offsetof(LevelSaveData, currentLevel) == 0);
static_assert(offsetof(LevelSaveData, maxLevel) == 4);
static_assert(offsetof(LevelSaveData, reserved) == 8);
static_assert(offsetof(LevelSaveData, stars) == 328);
static_assert(offsetof(LevelSaveData, newLevelFlags) == 648);
