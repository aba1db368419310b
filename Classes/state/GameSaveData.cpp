#include "Classes/state/GameSaveData.h"

#include <algorithm>
#include <cmath>

void GameSaveData::sanitize() {
    for (bool* flag :
         {&bFirstMainMenu, &bFirstLevelMode, &bFirstEndless, &bMusicOn, &bEffectsOn, &bSwitchHand}) {
        // A loaded byte may be neither 0 nor 1, and must not be read as a bool.
        *flag = *reinterpret_cast<const unsigned char*>(flag) != 0;
    }
    for (float* volume : {&musicVolume, &effectsVolume}) {
        *volume = std::isnan(*volume) ? kDefaultVolume : std::clamp(*volume, 0.0f, 1.0f);
    }
}
