#pragma once

#include <bit>
#include <cstddef>

#include "Classes/state/CryptoNum.h"

/// What the local server knows about a player. Saved as it lies in memory, so the layout must never change.
/// Texts end in a zero byte; times are seconds since 1970.
struct UserTable {
    /// Makes a freshly loaded image safe to use: its texts well-formed UTF-8 that ends in the array, its
    /// country one that has a name and a flag, its cue's id one that a catalogue may hold, and its counts
    /// none below 0, with no more wins than games.
    void sanitize();

    /// The counters of a room's rule: 0 is 8-ball, anything else 9-ball.
    CryptoNum& battles(int rule) { return rule == 0 ? battles8 : battles9; }
    CryptoNum& wins(int rule) { return rule == 0 ? battles8Win : battles9Win; }

    /// Fills the fields that logins, matches and pages have in common.
    template <class Record>
    Record describe() const {
        Record record{.nickname = nickName, .avatar = avatar};
        record.coins = coins.get();
        record.ep = exp.get();
        record.credits = credits.get();
        record.trophy = trophy.get();
        record.battles_8 = battles8.get();
        record.battles_8_win = battles8Win.get();
        record.battles_9 = battles9.get();
        record.battles_9_win = battles9Win.get();
        return record;
    }

    CryptoNum gameId;
    char nickName[65] = {};
    char avatar[65] = {};
    char padding[2] = {};
    CryptoNum countryId;
    CryptoNum battles8;
    CryptoNum battles8Win;
    CryptoNum battles9;
    CryptoNum battles9Win;
    CryptoNum coins;
    CryptoNum exp;
    CryptoNum credits;
    CryptoNum trophy;
    char items[256] = {};  ///< The ids of the cues owned, joined by commas.
    CryptoNum itemUsing;
    CryptoNum lotteryDrawTime;
    CryptoNum lotteryReadyTime;  ///< No draw is possible before it.
    CryptoNum lotteryNum;        ///< Draws left.
    char extraText[256] = {};    ///< The second identity text of the last login or change of profile.
    CryptoNum lastLoginTime;     ///< 0 until the first login.
    CryptoNum reserved;
};

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(UserTable) == 772);
static_assert(offsetof(UserTable, nickName) == 8);
static_assert(offsetof(UserTable, avatar) == 73);
static_assert(offsetof(UserTable, countryId) == 140);
static_assert(offsetof(UserTable, coins) == 180);
static_assert(offsetof(UserTable, items) == 212);
static_assert(offsetof(UserTable, itemUsing) == 468);
static_assert(offsetof(UserTable, extraText) == 500);
static_assert(offsetof(UserTable, lastLoginTime) == 756);
