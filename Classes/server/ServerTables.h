#pragma once

#include <array>
#include <vector>

#include "Classes/state/CryptoNum.h"

/// The local server's tunables. Amounts are coins, chances are percentages, and a prize lies within its
/// spread of its base.
struct ParamTable {
    struct WheelSector {
        CryptoNum prize;
        CryptoNum weight;
    };

    CryptoNum newUserCoins{500};

    CryptoNum lotteryCoinsBase{40};
    CryptoNum lotteryCoinsSpread{20};
    CryptoNum lotteryCoinsChance{5};
    /// Of the prize that is collected with a key after a video.
    CryptoNum lotteryKeyChance{90};
    CryptoNum lotteryKeyCoinsBase{60};
    CryptoNum lotteryKeyCoinsSpread{20};
    /// Draws in each filling of the chest, and the seconds that it stays shut after the last of them.
    CryptoNum lotteryDraws{20};
    CryptoNum lotteryRefillWait{120};

    CryptoNum videoAdsCoins{20};

    CryptoNum scoreRankSize{50};
    CryptoNum coinsRankSize{50};

    CryptoNum wheelCost{500};
    std::array<WheelSector, 4> wheelSectors{{
        {CryptoNum{0}, CryptoNum{19}},
        {CryptoNum{100}, CryptoNum{70}},
        {CryptoNum{500}, CryptoNum{10}},
        {CryptoNum{1000}, CryptoNum{1}},
    }};
    CryptoNum wheelSpread{10};  ///< Percent of the prize.

    CryptoNum longLinePrice{20000};
    CryptoNum longLineLength{150};
};

/// One online room.
struct RoomRow {
    CryptoNum id;
    CryptoNum rule;  ///< 0 is 8-ball, 1 is 9-ball.
    CryptoNum level;
    CryptoNum cost;  ///< The stake.
    CryptoNum winnerExp;
    CryptoNum loserExp;
    CryptoNum winnerCredits;
    CryptoNum loserCredits;
    CryptoNum potPercent;  ///< The winner's share of both stakes.
    CryptoNum difficulty;  ///< 0 to 100.
};

/// One cue of the shop. The starting cue, 0, is not for sale.
struct CueRow {
    CryptoNum id;
    char url[128] = {};
    CryptoNum price;
    CryptoNum discount;  ///< The percentage of the price that is charged.
    CryptoNum level;
    char name[64] = {};
    CryptoNum strength;
    CryptoNum length;
    CryptoNum friction;
};

std::vector<RoomRow> builtInRooms();
/// Their art lies under the deployment's `cueArchiveBase`.
std::vector<CueRow> builtInShopCues();
