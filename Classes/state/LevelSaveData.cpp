/*
 * Clamps the level numbers and star ratings of a loaded record into range.
 */
#include "Classes/state/LevelSaveData.h"

#include <algorithm>

void LevelSaveData::sanitize(int levelCount) {
    // 100 levels give 79, the last slot; 0 levels give 0, which keeps the clamps below valid.
    const int lastLevel = std::clamp(levelCount, 1, kSlots) - 1;
    currentLevel = std::clamp(currentLevel, 0, lastLevel);
    maxLevel = std::clamp(maxLevel, 0, lastLevel);
    for (std::int32_t& rating : stars) rating = std::clamp(rating, 0, kMaxStars);
}
