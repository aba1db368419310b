/*
 * Defines the operations that the `Server` facade calls on whichever server is in place, so that a
 * local and a remote one can be exchanged. Requests go in as plain arguments, and results come
 * back through a `Reply` as a code and, for most operations, one record. The facade turns these
 * records into the separate values that the screens receive.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/server/Replies.h"
#include "Classes/server/ResultCode.h"

/// What a game server can do. Every operation answers exactly once, later and on the main thread, with a
/// ResultCode and a record that lives only during the callback. `Server` explains the arguments.
class ServerInterface {
public:
    // Values arrive by reference to const, so a callback must copy what it wants to keep.
    // `Reply<>` takes the code alone, and `Reply<int>` takes a code and one number.
    template <class... Values>
    using Reply = std::function<void(int code, const Values&...)>;

    // Virtual because the facade owns its server through a `std::unique_ptr` to this base.
    virtual ~ServerInterface() = default;

    /// Runs once, on a worker, before any other operation.
    virtual void init() = 0;
    // Takes no identity, so an implementation that needs the player must find it elsewhere.
    virtual void getUpdateInfo(const Reply<UpdateData>& reply) = 0;
    virtual void loginToGetData(const std::string& uid, const std::string& email, const std::string& nickname,
                                const std::string& avatar, const std::string& spareText, int spareNumber,
                                const std::string& token, const std::string& loginType,
                                const Reply<LoginData>& reply) = 0;
    // `countryId` comes before `avatar`, and both are ints, so a swap compiles unnoticed. The
    // avatar is a number here but a text in `loginToGetData`.
    virtual void updateUserData(const std::string& uid, const std::string& nickname, int countryId,
                                int avatar, const std::string& token, const Reply<>& reply) = 0;
    virtual void setGun(const std::string& uid, int cueId, const std::string& token,
                        const Reply<>& reply) = 0;
    // The facade shows each row's `week_credits` as the ranked value and does not sort, so the
    // rows must arrive in rank order.
    virtual void getScoreRank(const std::string& uid, const std::string& token,
                              const Reply<std::vector<RankData>>& reply) = 0;
    // Same row type as the score ranking, but here it is `coins` that the facade shows.
    virtual void getCoinsRank(const std::string& uid, const std::string& token,
                              const Reply<std::vector<RankData>>& reply) = 0;
    // Unlike `getNextPlay`, this gets neither `uid` nor `token`.
    virtual void getMatchPlay(int level, int ballType, int adFlag, int buyFlag,
                              const Reply<MatchData>& reply) = 0;
    virtual void getNextPlay(const std::string& uid, const std::string& token, int level, int ballType,
                             const std::string& matchId, const std::string& foeGameId, int adFlag,
                             int buyFlag, const Reply<RematchData>& reply) = 0;
    virtual void getUserPageInfo(const std::string& uid, const std::string& gameId, const std::string& token,
                                 const Reply<PlayerData>& reply) = 0;
    virtual void updateGameResult(const std::string& uid, const std::string& matchId, int isWinner,
                                  const std::string& token, const Reply<BattleEndData>& reply) = 0;
    /// Answers with the price paid.
    virtual void buyItem(const std::string& uid, int cueId, const std::string& token,
                         const Reply<int>& reply) = 0;
    virtual void clickLottery(const std::string& uid, const std::string& token, int adFlag,
                              const Reply<LotteryData>& reply) = 0;
    virtual void getLotteryCoins(const std::string& uid, const std::string& token, const std::string& key,
                                 const Reply<>& reply) = 0;
    virtual void getMsg(const std::string& uid, const std::string& token,
                        const Reply<std::string>& reply) = 0;
    // The answer is the amount gained, not the new balance, because the facade adds it to the
    // player's coins.
    virtual void getMsgCoins(const std::string& uid, const std::string& token, const Reply<int>& reply) = 0;
    virtual void getVideoAds(const std::string& uid, const std::string& token,
                             const Reply<VideoData>& reply) = 0;
    // Answers with a code alone; the number of coins was already given in the `VideoData` of the
    // offer.
    virtual void getVideoAdsCoins(const std::string& uid, const std::string& token, const std::string& key,
                                  const Reply<>& reply) = 0;
    virtual void getWheelResult(const Reply<WheelData>& reply) = 0;
};

/// For a server that cannot start: logs the reason and ends the application as failed. Safe on any thread.
void stopStartUp(std::string_view reason);
