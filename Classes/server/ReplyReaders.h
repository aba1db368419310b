#pragma once

#include <rapidjson/fwd.h>

#include <string>
#include <string_view>
#include <vector>

#include "Classes/server/Replies.h"

// Reads reply records from JSON. A missing member keeps its default and is logged, and a value of the wrong
// type has no members, so no content makes a reader fail. A number that picks a picture, a row or a table
// entry is held to the range that its record names.

/// False unless the text is exactly one JSON value. Safe at any depth of nesting.
bool parseJson(rapidjson::Document& document, std::string_view text);

void readUpdateData(UpdateData& update, const rapidjson::Value& data);
void readLoginData(LoginData& login, const rapidjson::Value& data);
/// `value` is the field that the list is ranked by: `week_credits` or `coins`.
void readRanking(std::vector<RankData>& rows, const rapidjson::Value& data, int RankData::*value);
void readMatchData(MatchData& match, const rapidjson::Value& data);
void readRematchData(RematchData& rematch, const rapidjson::Value& data);
void readPlayerData(PlayerData& page, const rapidjson::Value& data);
void readBattleEndData(BattleEndData& end, const rapidjson::Value& data);
void readPricePaid(int& price, const rapidjson::Value& data);
void readLotteryData(LotteryData& draw, const rapidjson::Value& data);
void readMessage(std::string& message, const rapidjson::Value& data);
void readCoinsGranted(int& coins, const rapidjson::Value& data);
void readVideoData(VideoData& offer, const rapidjson::Value& data);
void readWheelData(WheelData& spin, const rapidjson::Value& data);

/// Both are empty, without a word in the log, when the member is missing or is not an array. A cue with a
/// negative id and a stake of an unknown room are left out.
std::vector<CueItem> getCueListFromRapidjson(const rapidjson::Value& data, const char* name);
std::vector<LoginData::BattleItem> getOnlineLevelCoinsFromRapidjson(const rapidjson::Value& data,
                                                                    const char* name);
/// "3,,5," gives 3, 0, 5.
std::vector<int> getVectorFromString(std::string_view text, char separator);
