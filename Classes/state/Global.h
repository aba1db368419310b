#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/state/EncryptedPlayerInfo.h"
#include "Classes/state/EncryptedSavedPlayerInfo.h"
#include "Classes/state/GameRule.h"
#include "Classes/state/GameSaveData.h"
#include "Classes/state/LevelSaveData.h"
#include "Classes/state/MyTimer.h"
#include "Classes/state/PoolConfig.h"
#include "Classes/state/UpdateInfo.h"

struct GameState;
struct LevelInfo;

/// The state that the whole game shares. Main thread only.
namespace Global {

// --- The game being played

/// `gRule` and `poolConfig` change together, through `setGameRule`.
extern GameRule gRule;
extern PoolConfig poolConfig;
extern GameMode gMode;
extern int gModeBack;
extern OnlineLevel onlineLevel;
extern AILevel aiLevel;
extern bool bOnlineMode;
/// The shot being played. Defined beside its type.
extern GameState gs;
/// The challenge levels.
extern std::vector<LevelInfo> levels;

PoolConfig getPoolConfig(GameRule rule);
void setGameRule(GameRule rule);

// --- Players and the server

extern EncryptedPlayerInfo localPlayerInfo;
extern EncryptedPlayerInfo opponentInfo;
/// A login attempt has ended, well or not.
extern bool bLoginCalled;
extern bool bLogined;
/// Coins are tested on the device before a request that costs some is sent.
extern bool bCoinsDeterminingByLocalData;
extern UpdateInfo updateInfo;
extern CryptoNum longAiminglineLen;
extern CryptoNum aimingLinePrice;

/// Stakes by online level; the second table serves every rule but 8-ball.
extern std::map<int, int> onlineLevelCoinsBall8;
extern std::map<int, int> onlineLevelCoinsBall9;
/// The stake under the current rule; 0 for an unknown level.
int getOnlineLevelCoins(OnlineLevel level);

extern bool bAiDisconnect;
extern bool bLocalDisconnect;
extern MyTimer timerAiDisconnect;
extern MyTimer timerLocalDisconnect;

// --- Screens

/// The engine is ready for screens and events.
extern bool bDirectorInited;
/// The main menu goes straight on to the next online match.
extern bool bAutoMatch;
/// The main-menu mode to reopen; "Blank" is none.
extern std::string lastModeInMainScene;

// --- Saved records

extern GameSaveData gameSaveData;
extern LevelSaveData levelSaveData;
extern EncryptedSavedPlayerInfo onlinePlayerSaveData;
extern bool bGameSaveDirty;
extern bool bLevelSaveDirty;

/// Reads the three records and applies the saved nickname, avatar and volumes. Once, at start-up.
void loadData();
/// Starts saving the records that are dirty, and those whose save failed. `SaveUtils::waitForSaves`
/// waits for the outcome.
void saveData();
void saveOnlinePlayerData();

}  // namespace Global
