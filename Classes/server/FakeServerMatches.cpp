// The local server's match making, rematches and results.

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "Classes/server/FakeServer.h"
#include "Classes/server/ReplyReaders.h"
#include "Classes/server/ServerText.h"
#include "engine/core/Random.h"

namespace chance = engine::random;

namespace {

// Both bounds given to chance::integer can be drawn, so this is the highest avatar number itself
// and not a count.
constexpr int kLastAvatar = 9;
constexpr int kLastCue = 10;
constexpr int kMostExtraBattles = 10;
constexpr float kOpponentLineChance = 0.2f;
// An opponent has won 30 to 70 % of its games.
constexpr float kLeastWinShare = 0.3f;
constexpr float kWinShareRange = 0.7f - kLeastWinShare;

/// What one side gets out of a match.
struct Gains {
    int coins;
    int exp;
    int credits;
};

/// Towards zero, and into the range of a counter.
int toCount(double value) {
    // A double outside the range of int must not be cast, so the clamp comes first: -3.7 gives 0,
    // 2.9 gives 2 and 3e9 gives INT_MAX.
    return static_cast<int>(std::clamp<double>(value, 0, INT_MAX));
}

/// From half the player's figure up to twice as much.
float around(const CryptoNum& figure) {
    // The factor is 0.5 + 1.5 * unit. For a figure of 200, a draw of 0 gives 100 and a draw of 0.5
    // gives 250. A figure of 0 stays 0.
    return std::fma(chance::unit(), 1.5f, 0.5f) * static_cast<float>(figure.get());
}

/// Half of the opponents play the starting cue and a quarter the cheapest one.
int drawCue() {
    // The second test is a fresh draw, reached only when the first one failed, so it succeeds in
    // 0.5 * 0.5 = 0.25 of all cases. The last quarter is shared by cues 2 to kLastCue.
    if (chance::libcUnit() < 0.5f) return 0;
    if (chance::libcUnit() < 0.5f) return 1;
    return chance::integer(2, kLastCue);
}

// Battles are set before wins because the wins are a share of the stored battles, which keeps them
// from exceeding those. With 40 player battles, a factor of 1.25 and 4 extra, the opponent has 54
// battles; a unit draw of 0.5 then gives 27 wins. The extra battles let even a new player meet
// opponents with a record.
void drawRecord(const CryptoNum& playerBattles, CryptoNum& battles, CryptoNum& wins) {
    const float likePlayer = around(playerBattles);
    battles.set(toCount(likePlayer + static_cast<float>(chance::integer(0, kMostExtraBattles))));
    wins.set(toCount(static_cast<float>(battles.get()) * (kLeastWinShare + kWinShareRange * chance::unit())));
}

// The change may be negative. A counter of 30 with a change of -50 ends at 0, not at -20.
void addDownToZero(CryptoNum& counter, int change) {
    counter += change;
    counter.set(std::max(counter.get(), 0));
}

void pay(UserTable& player, const Gains& gains) {
    addDownToZero(player.coins, gains.coins);
    addDownToZero(player.exp, gains.exp);
    addDownToZero(player.credits, gains.credits);
}

}  // namespace

constexpr std::string_view FakeServer::_nickStr =
#include "Classes/server/data/opponent_names.json.inc"
    ;

// Pairs every first name with every last name, so 20 and 30 of them give 600. The list is built on
// the first call and lives until the program ends, so references to it stay valid.
const std::vector<std::string>& FakeServer::_nickList() {
    static const auto names = [] {
        rapidjson::Document lists;
        parseJson(lists, _nickStr);
        std::vector<std::string> combined;
        for (const auto& first : lists["first"].GetArray()) {
            for (const auto& last : lists["last"].GetArray()) {
                combined.push_back(std::string(first.GetString()) + ' ' + last.GetString());
            }
        }
        return combined;
    }();
    return names;
}

// The result points into `rooms` and holds only as long as that container is not changed. It is
// null when no row has both the level and the rule.
const RoomRow* FakeServer::findRoom(int level, int rule) const {
    const auto room = std::ranges::find_if(
        rooms, [=](const RoomRow& row) { return row.level.get() == level && row.rule.get() == rule; });
    return room == rooms.end() ? nullptr : &*room;
}

// Both checkEntry and openMatch take the price from here, so the sum tested is the sum charged. A
// room of 100 with a long line of 50 costs 150 when buyFlag is exactly 1, otherwise 100.
int FakeServer::matchPrice(const RoomRow& room, int buyFlag) const {
    return room.cost.get() + (buyFlag == 1 ? paramTable.longLinePrice.get() : 0);
}

// The null test has to precede matchPrice, which takes a reference. Coins equal to the price are
// enough. Callers treat any nonzero result as a refusal, so kSuccess must stay zero.
int FakeServer::checkEntry(const RoomRow* room, int buyFlag) const {
    if (!room) return ResultCode::kNotFound;
    return userTable.coins.get() < matchPrice(*room, buyFlag) ? ResultCode::kPlayerShortOfCoins
                                                              : ResultCode::kSuccess;
}

void FakeServer::inventOpponent() {
    UserTable& foe = opponentTable;
    foe.gameId.set(chance::libcInt());
    stringToCharArray(_nickList()[chance::integer(0, static_cast<int>(_nickList().size()) - 1)],
                      foe.nickName);
    stringToCharArray(intToString(chance::integer(0, kLastAvatar)), foe.avatar);
    foe.itemUsing.set(drawCue());
    // The factor is a double, so doubling a large balance cannot overflow an int before toCount
    // clamps it. With 500 coins the opponent gets 0 to 1000.
    foe.coins.set(chance::integer(0, toCount(2.0 * userTable.coins.get())));
    foe.exp.set(toCount(around(userTable.exp)));
    foe.credits.set(toCount(around(userTable.credits)));
    foe.trophy.set(toCount(around(userTable.trophy)));
    drawRecord(userTable.battles8, foe.battles8, foe.battles8Win);
    drawRecord(userTable.battles9, foe.battles9, foe.battles9Win);
}

// Callers must have passed checkEntry with the same room and buyFlag, because the price is taken
// without a floor at zero. They also settle the opponent and its line flag first, so that these
// are in place when saveData runs.
void FakeServer::openMatch(const RoomRow& room, int adFlag, int buyFlag) {
    matchCount += 1;
    matchRoomId = room.id;
    matchLineFlag.set(adFlag == 1 || buyFlag == 1);
    userTable.battles(room.rule.get()) += 1;
    opponentTable.battles(room.rule.get()) += 1;
    userTable.coins += -matchPrice(room, buyFlag);
    saveData();
}

// Run this after openMatch: before it, match_id would still be the previous match's number and
// line_flag its line. The cost reported is the room's stake without the long line.
template <class Record>
void FakeServer::describeMatch(const RoomRow& room, Record& record) const {
    record.item_id = opponentTable.itemUsing.get();
    record.game_id = intToString(opponentTable.gameId.get());
    record.match_id = intToString(matchCount.get());
    record.cost = room.cost.get();
    record.line_flag = matchLineFlag.get();
    record.line_flag_foe = matchFoeLineFlag.get();
}

void FakeServer::getMatchPlay(int level, int ballType, int adFlag, int buyFlag,
                              const Reply<MatchData>& reply) {
    const RoomRow* room = findRoom(level, ballType);
    // A refusal leaves before anything is drawn, charged or saved, so the previous match stays as
    // it was.
    if (const int refusal = checkEntry(room, buyFlag)) return answer(reply, refusal, MatchData{});

    inventOpponent();
    matchFoeLineFlag.set(chance::libcUnit() < kOpponentLineChance);
    openMatch(*room, adFlag, buyFlag);

    auto match = opponentTable.describe<MatchData>();
    describeMatch(*room, match);
    match.difficulty = room->difficulty.get();
    answer(reply, ResultCode::kSuccess, match);
}

void FakeServer::getNextPlay(const std::string& /*uid*/, const std::string& /*token*/, int level,
                             int ballType, const std::string& /*matchId*/, const std::string& /*foeGameId*/,
                             int adFlag, int buyFlag, const Reply<RematchData>& reply) {
    const RoomRow* room = findRoom(level, ballType);
    if (const int refusal = checkEntry(room, buyFlag)) return answer(reply, refusal, RematchData{});
    // The player was checked first, so when both are short of coins the player's shortage is the
    // one reported.
    if (opponentTable.coins.get() < room->cost.get()) {
        return answer(reply, ResultCode::kOpponentShortOfCoins, RematchData{});
    }

    // The opponent pays only the stake, as it never buys a line in a rematch. This precedes
    // openMatch so that its save includes the payment.
    opponentTable.coins += -room->cost.get();
    matchFoeLineFlag.set(0);
    openMatch(*room, adFlag, buyFlag);

    RematchData rematch{.nickname = opponentTable.nickName, .avatar = opponentTable.avatar};
    describeMatch(*room, rematch);
    answer(reply, ResultCode::kSuccess, rematch);
}

void FakeServer::updateGameResult(const std::string& /*uid*/, const std::string& matchId, int isWinner,
                                  const std::string& /*token*/, const Reply<BattleEndData>& reply) {
    const auto room =
        std::ranges::find(rooms, matchRoomId.get(), [](const RoomRow& row) { return row.id.get(); });
    // Only the latest match can be settled. Once a rematch has raised matchCount, a result that
    // carries the former id gets kNotFound.
    if (matchId != intToString(matchCount.get()) || room == rooms.end()) {
        return answer(reply, ResultCode::kNotFound, BattleEndData{});
    }

    // Multiplying before dividing loses only the last fraction: a stake of 100 and a potPercent of
    // 90 give 2 * 100 * 90 / 100 = 180.
    const int pot = 2 * room->cost.get() * room->potPercent.get() / 100;
    const Gains winner{pot, room->winnerExp.get(), room->winnerCredits.get()};
    const Gains loser{0, room->loserExp.get(), room->loserCredits.get()};
    const bool won = isWinner == 1;
    const Gains& own = won ? winner : loser;
    const Gains& foe = won ? loser : winner;

    pay(userTable, own);
    pay(opponentTable, foe);
    (won ? userTable : opponentTable).wins(room->rule.get()) += 1;
    saveData();
    answer(reply, ResultCode::kSuccess,
           BattleEndData{own.coins, own.exp, own.credits, foe.coins, foe.exp, foe.credits});
}
