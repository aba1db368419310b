#pragma once

#include <string>
#include <vector>

#include "Classes/state/GameRule.h"
#include "Classes/state/NumberRange.h"

// The records that the server answers with. Their fields carry the names of the protocol's JSON members.
// An avatar is the index of a built-in picture when it starts with a digit, else a picture's address.

/// One cue of the server's catalogue.
struct CueItem {
    int id = 0;
    std::string url;  ///< The address of its art archive.
    int price = 0;
    int strength = 0;
    int length = 0;
    int friction = 0;
    int discount = 0;  ///< The percentage of `price` that is charged.
    std::string name;
    int level = 0;

    bool operator==(const CueItem&) const = default;
};

/// The update notice and the cue catalogue.
struct UpdateData {
    std::string title;
    std::string message;
    int is_forced = 0;
    int need_update = 0;
    std::vector<CueItem> item_all;
};

/// The whole starting state of the player who logged in.
struct LoginData {
    /// The stakes of the rooms of one rule.
    struct BattleItem {
        /// Any rule but 8-ball is 9-ball.
        static constexpr NumberRange kRules{.first = 0, .last = 1, .fallback = 1};
        /// The rooms there are; a stake for another is left out.
        static constexpr NumberRange kRooms{.first = static_cast<int>(OnlineLevel::Low),
                                            .last = static_cast<int>(OnlineLevel::High)};

        struct Stake {
            int number = 0;  ///< The room's level.
            int coins = 0;

            bool operator==(const Stake&) const = default;
        };

        int type = 0;  ///< 0 is 8-ball, anything else 9-ball.
        std::vector<Stake> info;

        bool operator==(const BattleItem&) const = default;
    };

    std::string nickname;
    std::string avatar;
    int coins = 0;
    int ep = 0;
    int credits = 0;
    int trophy = 0;
    int battles_8 = 0;
    int battles_8_win = 0;
    int battles_9 = 0;
    int battles_9_win = 0;
    std::vector<int> items;  ///< The ids of the cues owned.
    int item_using = 0;
    int country_id = 0;
    int is_new = 0;
    std::string game_id;
    int lottery_wait_time = 0;  ///< Seconds.
    int lottery_num = 0;
    std::vector<CueItem> all;
    std::vector<BattleItem> battle;
    int season_left = 0;
    int turntable_coins = 0;  ///< The price of a spin of the wheel.
    std::string share_url;
    int cost_line = 0;  ///< The price of the long aiming line.
    int length_line = 0;
};

/// One row of a ranking, as the server sends it.
struct RankData {
    /// Rows after these are left out.
    static constexpr int kMostRows = 1000;

    std::string nickname;
    std::string avatar;
    int rank_id = 0;  ///< 1 is the best; below 0 is none.
    int week_credits = 0;
    int coins = 0;
    std::string game_id;
};

/// One row of a ranking, as the screens get it.
struct RankPlayer {
    std::string nickname;
    std::string avatar;
    int rank = 0;   ///< 1 is the best; below 0 is none.
    int value = 0;  ///< Weekly credits or coins.
    std::string game_id;
};

/// The opponent that was found, and the terms of the match.
struct MatchData {
    /// Clamped, since a higher one asks for a stronger opponent.
    static constexpr NumberRange kDifficulties{.first = 0, .last = 100};

    std::string nickname;
    std::string avatar;
    int item_id = 0;
    std::string game_id;
    std::string match_id;
    int cost = 0;  ///< The room's stake, without the price of a long aiming line.
    int coins = 0;
    int ep = 0;
    int credits = 0;
    int trophy = 0;
    int battles_8 = 0;
    int battles_8_win = 0;
    int battles_9 = 0;
    int battles_9_win = 0;
    int line_flag = 0;  ///< 1 when the player has the long aiming line.
    int line_flag_foe = 0;
    int difficulty = 0;  ///< 0 to 100.
};

/// The next game against the same opponent.
struct RematchData {
    std::string nickname;
    std::string avatar;
    int item_id = 0;
    std::string game_id;
    std::string match_id;
    int cost = 0;
    int line_flag = 0;
    int line_flag_foe = 0;
};

/// A player's page.
struct PlayerData {
    std::string nickname;
    std::string avatar;
    int coins = 0;
    int ep = 0;
    int credits = 0;
    int trophy = 0;
    int battles_8 = 0;
    int battles_8_win = 0;
    int battles_9 = 0;
    int battles_9_win = 0;
    int item_using = 0;
    int country_id = 0;
};

/// What a finished match changed for both sides.
struct BattleEndData {
    /// A loss may cost credits, but never coins or experience: the stakes were paid when the match began.
    /// The bounds are symmetric, so that every change has a sign that can be shown.
    static constexpr NumberRange kCreditChanges{.first = -INT_MAX, .last = INT_MAX};

    int add_coins = 0;
    int add_ep = 0;
    int add_credits = 0;
    int foe_add_coins = 0;
    int foe_add_ep = 0;
    int foe_add_credits = 0;
};

/// One draw from the chest.
struct LotteryData {
    // The values of `prize`.
    static constexpr int kStillLocked = 0;
    static constexpr int kCoins = 1;
    static constexpr int kNothing = 2;
    static constexpr int kCoinsForVideo = 3;
    /// A prize of no known kind brings nothing.
    static constexpr NumberRange kPrizes{.first = kStillLocked, .last = kCoinsForVideo, .fallback = kNothing};
    /// Seconds: the longest wait that the chest's countdown can show, 99:59:59.
    static constexpr int kLongestWait = 99 * 3600 + 59 * 60 + 59;
    static constexpr NumberRange kWaits{.first = 0, .last = kLongestWait};

    int prize = kStillLocked;
    int coins = 0;
    std::string key;            ///< Collects the coins after the video.
    int lottery_wait_time = 0;  ///< Seconds.
    int lottery_num = 0;
};

/// An offer of coins for watching a video.
struct VideoData {
    std::string key;
    int coins = 0;
};

/// One spin of the wheel.
struct WheelData {
    int prize = 0;  ///< The sector, 1 to 4.
    int coins = 0;
};
