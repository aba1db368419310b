#pragma once

#include <vector>

#include "Classes/server/Replies.h"

class EncryptedPlayerInfo;

// What successful replies change in the game's state. They announce none of it: the screen that asked does.

void applyReply(const UpdateData& update);
void applyReply(const LoginData& login);
void applyReply(const MatchData& match);
void applyReply(const RematchData& rematch);
void applyReply(const LotteryData& draw);
void applyReply(const VideoData& offer);

/// Copies the nickname, the avatar and the counters.
void applyPage(const PlayerData& page, EncryptedPlayerInfo& player);
/// Keeps the local player's nickname and avatar for the next run.
void saveLocalIdentity();

/// Makes `Cue::cueList` the built-in cues with the catalogue laid over them. Always true.
bool getCueList(const std::vector<CueItem>& catalogue);
/// Stores the stakes of the rooms; those not named stay. Always true.
bool getOnlineLevelCoins(const std::vector<LoginData::BattleItem>& rules);
