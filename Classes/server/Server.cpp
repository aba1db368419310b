/*
 * Passes the screens' requests to one exchangeable server and brings the replies back as plain
 * values. A reply that changes the game's state goes through the completion built by `handled`:
 * `processResponse` sorts it by code, the handler picks the values to return, and the caller's
 * callback runs last. The simpler requests hand the caller's callback straight to the server. That
 * server sits in a single static slot; after `setServerDelegate` refills it, `Server::init` must
 * run again before `Server::isReady` turns true.
 */
#include "Classes/server/Server.h"

#include <atomic>
#include <cstdlib>
#include <tuple>

#include "Classes/server/FakeServer.h"
#include "Classes/server/RealServer.h"
#include "Classes/server/ReplyHandlers.h"
#include "Classes/state/Deployment.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Director.h"

namespace {

// Atomic because a worker sets it in `Server::init` while other threads poll it. It turns true
// only after the server's own `init` has returned, so a thread that reads true also sees what that
// call loaded.
std::atomic<bool> ready = false;

std::unique_ptr<ServerInterface> deployedServer() {
    if (deployment().usesHttpServer()) return std::make_unique<RealServer>();
    return std::make_unique<FakeServer>();
}

// The language guards the first construction against two threads at once, but not a later
// replacement, so `setServerDelegate` must not overlap with other calls.
std::unique_ptr<ServerInterface>& delegate() {
    static auto instance = deployedServer();
    return instance;
}

/// The completion of a request whose reply the facade handles. `handle` applies a successful reply and
/// returns the values for the caller as a tuple.
template <class... Values, class Handler>
auto handled(const std::function<void(int, Values...)>& callback, Handler handle) {
    // Both captures are copies, since the reply arrives after the request has returned. A handler
    // may return `std::tie` references into the record, because the callback is called before the
    // record goes away.
    return [callback, handle](int code, const auto& record) {
        const auto succeed = [&](const auto&... values) { engine::notify(callback, code, values...); };
        // The handler runs first, so the callback already sees the updated state. On failure each
        // value is a default one: a rematch that fails with 998 brings 998, "", "", 0, "", "", 0.
        processResponse(
            code, [&] { std::apply(succeed, handle(record)); },
            [&](int failure) { engine::notify(callback, failure, std::decay_t<Values>{}...); });
    };
}

/// For callers that get the code alone.
constexpr auto kApplyOnly = [](const auto& record) {
    applyReply(record);
    return std::tuple();
};

// The member pointer lets both rankings share one conversion: a row with 70 `week_credits` and
// 1200 `coins` shows 70 in the score ranking and 1200 in the coins ranking. Rows keep the server's
// order.
auto rankedBy(int RankData::*value) {
    return [value](const std::vector<RankData>& rows) {
        std::vector<RankPlayer> players;
        players.reserve(rows.size());
        for (const RankData& row : rows) {
            players.push_back({row.nickname, row.avatar, row.rank_id, row.*value, row.game_id});
        }
        return std::tuple(std::move(players));
    };
}

}  // namespace

// The slot keeps ownership. The pointer dangles once `setServerDelegate` has replaced the server,
// so fetch it anew for each call.
ServerInterface* getServerDelegate() {
    return delegate().get();
}

void setServerDelegate(std::unique_ptr<ServerInterface> server) {
    // Cleared before the exchange, so that nobody takes the new server for a prepared one.
    ready = false;
    delegate() = server ? std::move(server) : deployedServer();
}

void processResponse(int code, const std::function<void()>& onSuccess,
                     const Server::CodeCallback& onFailure) {
    // An expired login reaches neither function; the caller hears of it only through the event.
    if (code == ResultCode::kLoginExpired) return userLogTimeout();
    if (code != ResultCode::kSuccess) return onFailure(code);
    try {
        // State that was changed before an exception stays changed. Only types derived from
        // `std::exception` are turned into `kException`; others travel on.
        onSuccess();
    } catch (const std::exception& error) {
        engine::log("Handling a server reply failed: {}", error.what());
        onFailure(ResultCode::kException);
    }
}

void userLogTimeout() {
    // Before the director is ready, the login flag stays as it is and no event goes out.
    if (!Global::bDirectorInited) return;
    // Cleared before the event, so that its listeners already find the player logged out.
    Global::bLogined = false;
    engine::events().emit(GameEvents::kLogTimeout);
}

void stopStartUp(std::string_view reason) {
    engine::logLine(reason);
    // Posted rather than called here, because `Server::init` runs on a worker.
    engine::scheduler().post([] { engine::director().end(EXIT_FAILURE); });
}

void Server::init() {
    // Returns with `ready` still false, so the game never counts as started while the posted end
    // is pending.
    if (deployment().unreadable) return stopStartUp("The deployment file is missing or unreadable.");
    getServerDelegate()->init();
    ready = true;
}

bool Server::isReady() {
    return ready;
}

void Server::getUpdateInfo(const CodeCallback& callback) {
    getServerDelegate()->getUpdateInfo(handled(callback, kApplyOnly));
}

void Server::loginToGetData(const std::string& uid, const std::string& email, const std::string& nickname,
                            const std::string& avatar, const std::string& spareText, int spareNumber,
                            const std::string& token, const std::string& loginType,
                            const CodeCallback& callback) {
    const auto onReply = [callback](int code, const LoginData& login) {
        // For code 1000 this only announces the timeout, and the next line then makes the
        // callback. The two never both call back: every other code is answered here alone.
        handled(callback, kApplyOnly)(code, login);
        if (code == ResultCode::kLoginExpired) engine::notify(callback, code);
    };
    getServerDelegate()->loginToGetData(uid, email, nickname, avatar, spareText, spareNumber, token,
                                        loginType, onReply);
}

void Server::getMatchPlay(int level, int ballType, int adFlag, int buyFlag, const CodeCallback& callback) {
    getServerDelegate()->getMatchPlay(level, ballType, adFlag, buyFlag, handled(callback, kApplyOnly));
}

void Server::getNextPlay(const std::string& uid, const std::string& token, int level, int ballType,
                         const std::string& matchId, const std::string& foeGameId, int adFlag, int buyFlag,
                         const RematchCallback& callback) {
    const auto handle = [](const RematchData& next) {
        applyReply(next);
        return std::tie(next.nickname, next.avatar, next.item_id, next.game_id, next.match_id, next.cost);
    };
    getServerDelegate()->getNextPlay(uid, token, level, ballType, matchId, foeGameId, adFlag, buyFlag,
                                     handled(callback, handle));
}

void Server::updateGameResult(const std::string& uid, const std::string& matchId, int isWinner,
                              const std::string& token, const ResultCallback& callback) {
    // Nothing is applied here. The six numbers go to the callback by position, so their order must
    // match `ResultCallback`; the compiler would accept two swapped ints.
    const auto handle = [](const BattleEndData& end) {
        return std::tie(end.add_coins, end.add_ep, end.add_credits, end.foe_add_coins, end.foe_add_ep,
                        end.foe_add_credits);
    };
    getServerDelegate()->updateGameResult(uid, matchId, isWinner, token, handled(callback, handle));
}

void Server::getScoreRank(const std::string& uid, const std::string& token, const RankCallback& callback) {
    getServerDelegate()->getScoreRank(uid, token, handled(callback, rankedBy(&RankData::week_credits)));
}

void Server::getCoinsRank(const std::string& uid, const std::string& token, const RankCallback& callback) {
    getServerDelegate()->getCoinsRank(uid, token, handled(callback, rankedBy(&RankData::coins)));
}

void Server::getUserPageInfo(const std::string& uid, const std::string& gameId, const std::string& token,
                             const PageCallback& callback) {
    // The order must match `PageCallback`, where ten of the values are neighbouring ints.
    const auto handle = [](const PlayerData& page) {
        return std::tie(page.nickname, page.avatar, page.coins, page.ep, page.credits, page.trophy,
                        page.battles_8, page.battles_8_win, page.battles_9, page.battles_9_win,
                        page.item_using, page.country_id);
    };
    getServerDelegate()->getUserPageInfo(uid, gameId, token, handled(callback, handle));
}

void Server::clickLottery(const std::string& uid, const std::string& token, int adFlag,
                          const LotteryCallback& callback) {
    const auto handle = [](const LotteryData& draw) {
        applyReply(draw);
        return std::tie(draw.prize, draw.coins, draw.key);
    };
    getServerDelegate()->clickLottery(uid, token, adFlag, handled(callback, handle));
}

void Server::getMsgCoins(const std::string& uid, const std::string& token, const CoinsCallback& callback) {
    const auto handle = [](int coins) {
        // The coins are added before the callback runs, so the caller must not add them again.
        Global::localPlayerInfo.addCoins(coins);
        return std::tuple(coins);
    };
    getServerDelegate()->getMsgCoins(uid, token, handled(callback, handle));
}

void Server::getVideoAds(const std::string& uid, const std::string& token, const VideoCallback& callback) {
    const auto handle = [](const VideoData& offer) {
        applyReply(offer);
        return std::tie(offer.key, offer.coins);
    };
    getServerDelegate()->getVideoAds(uid, token, handled(callback, handle));
}

void Server::getWheelResult(const WheelCallback& callback) {
    const auto handle = [](const WheelData& spin) { return std::tie(spin.prize, spin.coins); };
    getServerDelegate()->getWheelResult(handled(callback, handle));
}

void Server::updateUserData(const std::string& uid, const std::string& nickname, int countryId, int avatar,
                            const std::string& token, const CodeCallback& callback) {
    // From here on the callback bypasses `processResponse`: code 1000 arrives like any other
    // failure, and no timeout event is sent from here.
    getServerDelegate()->updateUserData(uid, nickname, countryId, avatar, token, callback);
}

void Server::setGun(const std::string& uid, int cueId, const std::string& token,
                    const CodeCallback& callback) {
    getServerDelegate()->setGun(uid, cueId, token, callback);
}

void Server::buyItem(const std::string& uid, int cueId, const std::string& token,
                     const CoinsCallback& callback) {
    getServerDelegate()->buyItem(uid, cueId, token, callback);
}

void Server::getLotteryCoins(const std::string& uid, const std::string& token, const std::string& key,
                             const CodeCallback& callback) {
    getServerDelegate()->getLotteryCoins(uid, token, key, callback);
}

void Server::getVideoAdsCoins(const std::string& uid, const std::string& token, const std::string& key,
                              const CodeCallback& callback) {
    getServerDelegate()->getVideoAdsCoins(uid, token, key, callback);
}

void Server::getMsg(const std::string& uid, const std::string& token, const MessageCallback& callback) {
    getServerDelegate()->getMsg(uid, token, callback);
}
