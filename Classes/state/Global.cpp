/*
 * Holds the state that the rest of the game shares and moves its lasting part to and from storage.
 * Loading reads three records, repairs each one that was found, and then passes the nickname and
 * avatar to the local player and the volumes to the audio engine. Saving the game and level
 * records goes by flags: whoever changes a record sets its flag, and the next `saveData` starts
 * the save and clears it. The online player's record has no flag and is saved whenever its own
 * function is called.
 */
#include "Classes/state/Global.h"

#include <ctime>
#include <utility>

#include "Classes/rules/LevelInfo.h"
#include "Classes/state/SaveUtils.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace {

// Each record is saved and loaded under its key. With a changed key, data stored under the old one
// would not be found.
constexpr char kGameKey[] = "HpmtmX1";
constexpr char kLevelKey[] = "wxPz4cB";
constexpr char kPlayerKey[] = "i2v7Ak4";

constexpr PoolConfig kPoolTable = {.ballRadius = 20.076218f,
                                   .tableSize = {992, 492},
                                   .cornerPocketOffset = -10,
                                   .sidePocketOffset = 2,
                                   .cornerPocketWidth = 63.128f,
                                   .sidePocketWidth = 68.036f};

// The pocket widths below are multiples of this radius: 14.5 * 3.14 gives 45.53 for a corner and
// 14.5 * 3.39 about 49.16 for a side.
constexpr float kSnookerBallRadius = 14.5f;
constexpr PoolConfig kSnookerTable = {.ballRadius = kSnookerBallRadius,
                                      .tableSize = {1020, 532},
                                      .cornerPocketOffset = -15,
                                      .sidePocketOffset = 0,
                                      .cornerPocketWidth = kSnookerBallRadius * 3.14f,
                                      .sidePocketWidth = kSnookerBallRadius * 3.39f};

// Keyed by the number of the `OnlineLevel`, so `Low`, which is 1, has a stake of 1000.
std::map<int, int> defaultStakes() {
    return {{1, 1000}, {2, 2000}, {3, 3000}};
}

/// True when it started a save. A failed one is kept by `SaveUtils` and tried again, so the flag goes.
template <class Record>
bool saveIfDirty(const Record& record, const char* key, bool& dirty) {
    // Cleared before the save is started, so a flag that is set again during the call is not lost.
    const bool saving = std::exchange(dirty, false);
    if (saving) SaveUtils::saveData(record, key);
    return saving;
}

}  // namespace

namespace Global {

GameRule gRule = GameRule::Free;
// `constinit` makes sure that this is filled before any initialiser that runs at start-up can read
// it.
constinit PoolConfig poolConfig = kPoolTable;
GameMode gMode = GameMode::Levels;
int gModeBack = 4;
OnlineLevel onlineLevel = OnlineLevel::Low;
AILevel aiLevel = AILevel::Medium;
bool bOnlineMode = false;
std::vector<LevelInfo> levels = builtInLevels();

EncryptedPlayerInfo localPlayerInfo;
EncryptedPlayerInfo opponentInfo;
bool bLoginCalled = false;
bool bLogined = false;
bool bCoinsDeterminingByLocalData = true;
UpdateInfo updateInfo;
CryptoNum longAiminglineLen(150);
CryptoNum aimingLinePrice(20000);
std::map<int, int> onlineLevelCoinsBall8 = defaultStakes();
std::map<int, int> onlineLevelCoinsBall9 = defaultStakes();
bool bAiDisconnect = false;
bool bLocalDisconnect = false;
MyTimer timerAiDisconnect;
MyTimer timerLocalDisconnect;

bool bDirectorInited = false;
bool bAutoMatch = false;
std::string lastModeInMainScene = "Blank";

GameSaveData gameSaveData;
LevelSaveData levelSaveData;
EncryptedSavedPlayerInfo onlinePlayerSaveData;
bool bGameSaveDirty = false;
bool bLevelSaveDirty = false;

PoolConfig getPoolConfig(GameRule rule) {
    return rule == GameRule::Snooker ? kSnookerTable : kPoolTable;
}

void setGameRule(GameRule rule) {
    // The rule and the table geometry have to change together; setting `gRule` alone would leave
    // `poolConfig` with the previous table.
    gRule = rule;
    poolConfig = getPoolConfig(rule);
}

int getOnlineLevelCoins(OnlineLevel level) {
    // Every rule other than `Ball8` reads the nine-ball stakes. A level without an entry gives 0.
    const std::map<int, int>& stakes =
        gRule == GameRule::Ball8 ? onlineLevelCoinsBall8 : onlineLevelCoinsBall9;
    const auto found = stakes.find(static_cast<int>(level));
    return found == stakes.end() ? 0 : found->second;
}

void loadData() {
    const std::clock_t start = std::clock();
    if (SaveUtils::loadData(gameSaveData, kGameKey)) gameSaveData.sanitize();
    if (SaveUtils::loadData(levelSaveData, kLevelKey))
        levelSaveData.sanitize(static_cast<int>(levels.size()));
    if (SaveUtils::loadData(onlinePlayerSaveData, kPlayerKey)) onlinePlayerSaveData.sanitize();
    // Has to follow the repair above, which leaves a nickname that ends with a zero and an index
    // that names a packaged picture.
    localPlayerInfo.nickName = onlinePlayerSaveData.nickName;
    localPlayerInfo.avatar = AvatarInfo::packaged(onlinePlayerSaveData.avatarIndex);
    engine::log("Data loaded. {:f} seconds elapsed.",
                static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);

    // A loaded volume has been brought within 0 to 1 by now.
    engine::audio().setMusicVolume(gameSaveData.musicVolume);
    engine::audio().setEffectsVolume(gameSaveData.effectsVolume);
}

void saveData() {
    // Two separate results, so that both records are looked at: joined with ||, a started game
    // save would skip the levels.
    const bool savingGame = saveIfDirty(gameSaveData, kGameKey, bGameSaveDirty);
    const bool savingLevels = saveIfDirty(levelSaveData, kLevelKey, bLevelSaveDirty);
    // Every save retries the failed ones first.
    if (!savingGame && !savingLevels) SaveUtils::retryFailedSaves();
}

void saveOnlinePlayerData() {
    // Whoever changes the nickname or avatar in this record has to call this; `saveData` does not
    // write it.
    SaveUtils::saveData(onlinePlayerSaveData, kPlayerKey);
}

}  // namespace Global
