// The local server's rankings and player pages.

#include <rapidjson/document.h>

#include <algorithm>

#include "Classes/server/FakeServer.h"
#include "Classes/server/ReplyReaders.h"
#include "Classes/server/ServerText.h"

namespace {

/// A line for each row of the score ranking: its game id, a tab, and the player's page.
constexpr std::string_view kPlayerPages =
#include "Classes/server/data/player_pages.tsv.inc"
    ;

/// Puts the player above the first row that is no better. One who is below them all is not listed.
void placePlayer(std::vector<RankData>& rows, const RankData& player, int RankData::*value, int size) {
    // This relies on rows sorted from high to low. A player with 70 among 90, 70, 70 and 50 goes
    // in second place, ahead of its equals.
    const auto place =
        std::ranges::find_if(rows, [&](const RankData& row) { return row.*value <= player.*value; });
    if (place != rows.end()) rows.insert(place, player);
    // An insertion into a full list pushes the last row out here. The ranks are then counted anew
    // from 1, since every row below the player has moved down.
    if (std::ssize(rows) > size) rows.resize(size);
    for (int rank = 0; RankData & row : rows) row.rank_id = ++rank;
}

}  // namespace

constexpr std::string_view FakeServer::_scoreRankStr =
#include "Classes/server/data/score_ranking.json.inc"
    ;

// Nobody is ranked by coins on the device, so that ranking answers kUnreadable.
constexpr std::string_view FakeServer::_coinsRankStr = "";

// Built once, on the first call, and kept until the program ends. It holds each page as unparsed
// text. If a game id occurs twice, emplace keeps the first line, and a line with fewer than two
// columns makes at() throw.
const std::map<std::string, std::string>& FakeServer::_playerInfoMap() {
    static const auto pages = [] {
        std::map<std::string, std::string> byGameId;
        for (const std::string& line : stringToStringVector(kPlayerPages, '\n')) {
            const auto columns = stringToStringVector(line, '\t');
            byGameId.emplace(columns.at(0), columns.at(1));
        }
        return byGameId;
    }();
    return pages;
}

// `value` names the field to rank by, and the same pointer serves reading the rows, filling in the
// player and comparing them, so the three cannot disagree. On kException the reply gets the rows
// as they stood at the throw.
void FakeServer::answerRanking(std::string_view builtInRows, int RankData::*value, int playerValue, int size,
                               const Reply<std::vector<RankData>>& reply) const {
    std::vector<RankData> rows;
    rapidjson::Document document;
    if (!parseJson(document, builtInRows)) return answer(reply, ResultCode::kUnreadable, rows);

    RankData player{.nickname = userTable.nickName,
                    .avatar = userTable.avatar,
                    .game_id = intToString(userTable.gameId.get())};
    player.*value = playerValue;
    try {
        readRanking(rows, document, value);
        placePlayer(rows, player, value, size);
    } catch (const std::exception&) {
        return answer(reply, ResultCode::kException, rows);
    }
    // Answering outside the try block keeps an exception thrown by the reply from causing a second
    // answer with kException.
    answer(reply, ResultCode::kSuccess, rows);
}

void FakeServer::getScoreRank(const std::string& /*uid*/, const std::string& /*token*/,
                              const Reply<std::vector<RankData>>& reply) {
    // The player's total credits stand in the week_credits column against the built-in rows.
    answerRanking(_scoreRankStr, &RankData::week_credits, userTable.credits.get(),
                  paramTable.scoreRankSize.get(), reply);
}

void FakeServer::getCoinsRank(const std::string& /*uid*/, const std::string& /*token*/,
                              const Reply<std::vector<RankData>>& reply) {
    answerRanking(_coinsRankStr, &RankData::coins, userTable.coins.get(), paramTable.coinsRankSize.get(),
                  reply);
}

void FakeServer::getUserPageInfo(const std::string& /*uid*/, const std::string& gameId,
                                 const std::string& /*token*/, const Reply<PlayerData>& reply) {
    PlayerData page;
    // The player's own id is tested before the built-in pages, so the page shows the current
    // figures from userTable even if a built-in line had the same id.
    if (gameId == intToString(userTable.gameId.get())) {
        page = userTable.describe<PlayerData>();
        page.item_using = userTable.itemUsing.get();
        page.country_id = userTable.countryId.get();
        return answer(reply, ResultCode::kSuccess, page);
    }

    const auto builtIn = _playerInfoMap().find(gameId);
    if (builtIn == _playerInfoMap().end()) return answer(reply, ResultCode::kNotFound, page);
    rapidjson::Document document;
    if (!parseJson(document, builtIn->second)) return answer(reply, ResultCode::kUnreadable, page);
    readPlayerData(page, document);
    answer(reply, ResultCode::kSuccess, page);
}
