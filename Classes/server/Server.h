#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/server/Replies.h"
#include "Classes/server/ResultCode.h"

class MyTimer;
class ServerInterface;

/// The one road from the screens to the game server.
///
/// Every callback runs later, on the main thread, and gets a ResultCode first. It may outlive the screen
/// that asked, so it holds plain values only. `uid` and `token` are the two identity texts of
/// `Global::localPlayerInfo`; `ballType` is 0 for 8-ball and 1 for 9-ball.
class Server {
public:
    using CodeCallback = std::function<void(int code)>;
    using CoinsCallback = std::function<void(int code, int coins)>;
    using MessageCallback = std::function<void(int code, const std::string& message)>;
    using RankCallback = std::function<void(int code, std::vector<RankPlayer> rows)>;
    using RematchCallback =
        std::function<void(int code, const std::string& nickname, const std::string& avatar, int cueId,
                           const std::string& gameId, const std::string& matchId, int cost)>;
    using PageCallback = std::function<void(
        int code, const std::string& nickname, const std::string& avatar, int coins, int exp, int credits,
        int trophy, int battles8, int battles8Win, int battles9, int battles9Win, int cueId, int countryId)>;
    using ResultCallback = std::function<void(int code, int addCoins, int addExp, int addCredits,
                                              int foeAddCoins, int foeAddExp, int foeAddCredits)>;
    using LotteryCallback = std::function<void(int code, int prize, int coins, const std::string& key)>;
    using VideoCallback = std::function<void(int code, const std::string& key, int coins)>;
    using WheelCallback = std::function<void(int code, int prize, int coins)>;

    /// Builds the server and loads its saved table. Runs once, on a worker, before any other operation.
    static void init();
    /// Whether `init` has returned. Safe on any thread.
    static bool isReady();

    // --- These apply a successful reply to the game's state before they call back. A failure brings empty
    // values, and an expired login no callback at all, but the event CE_LOG_TIMEOUT.

    static void getUpdateInfo(const CodeCallback& callback);
    /// Alone among these it also calls back for an expired login, since somebody always waits for its end.
    static void loginToGetData(const std::string& uid, const std::string& email, const std::string& nickname,
                               const std::string& avatar, const std::string& spareText, int spareNumber,
                               const std::string& token, const std::string& loginType,
                               const CodeCallback& callback);
    /// The flags say that the player takes the long aiming line for a video or for coins. Fills
    /// `Global::opponentInfo` and takes the stake.
    static void getMatchPlay(int level, int ballType, int adFlag, int buyFlag, const CodeCallback& callback);
    /// Sets the aiming-line flags only: the stake and the match id are the caller's to apply.
    static void getNextPlay(const std::string& uid, const std::string& token, int level, int ballType,
                            const std::string& matchId, const std::string& foeGameId, int adFlag, int buyFlag,
                            const RematchCallback& callback);
    /// The gains are the caller's to apply.
    static void updateGameResult(const std::string& uid, const std::string& matchId, int isWinner,
                                 const std::string& token, const ResultCallback& callback);
    static void getScoreRank(const std::string& uid, const std::string& token, const RankCallback& callback);
    static void getCoinsRank(const std::string& uid, const std::string& token, const RankCallback& callback);
    static void getUserPageInfo(const std::string& uid, const std::string& gameId, const std::string& token,
                                const PageCallback& callback);
    /// `adFlag` says that a rewarded video is ready. Pays a prize of plain coins and restarts `timerLottery`.
    static void clickLottery(const std::string& uid, const std::string& token, int adFlag,
                             const LotteryCallback& callback);
    static void getMsgCoins(const std::string& uid, const std::string& token, const CoinsCallback& callback);
    static void getVideoAds(const std::string& uid, const std::string& token, const VideoCallback& callback);
    /// The price and the prize are the caller's to apply.
    static void getWheelResult(const WheelCallback& callback);

    // --- These change nothing in the game's state and pass every code on, an expired login too.

    static void updateUserData(const std::string& uid, const std::string& nickname, int countryId, int avatar,
                               const std::string& token, const CodeCallback& callback);
    /// Chooses the cue in use.
    static void setGun(const std::string& uid, int cueId, const std::string& token,
                       const CodeCallback& callback);
    /// Answers with the price paid.
    static void buyItem(const std::string& uid, int cueId, const std::string& token,
                        const CoinsCallback& callback);
    static void getLotteryCoins(const std::string& uid, const std::string& token, const std::string& key,
                                const CodeCallback& callback);
    static void getVideoAdsCoins(const std::string& uid, const std::string& token, const std::string& key,
                                 const CodeCallback& callback);
    static void getMsg(const std::string& uid, const std::string& token, const MessageCallback& callback);
};

/// The server that the facade talks to: the local one, unless the deployment asks for HTTP. Built on first
/// use, on any thread.
ServerInterface* getServerDelegate();
/// Puts another server in its place, which `Server::init` then prepares; null returns to the deployment's.
void setServerDelegate(std::unique_ptr<ServerInterface> delegate);

/// Routes a reply by its code. A standard exception out of `onSuccess` becomes a failure.
void processResponse(int code, const std::function<void()>& onSuccess, const Server::CodeCallback& onFailure);
/// Logs the player out and announces CE_LOG_TIMEOUT, once the director is ready.
void userLogTimeout();

/// Counts down to the next draw from the chest, announcing CE_LOTTERY_TIMER_TIK_TOK (a double, the seconds
/// left) and then CE_LOTTERY_TIMER_TIME_UP.
extern MyTimer timerLottery;
/// Set aside for the ranking season; never scheduled.
extern MyTimer timerSeason;
