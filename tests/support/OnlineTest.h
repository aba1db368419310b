#pragma once

#include <optional>

#include "Classes/ai/PlayerAIOL.h"
#include "Classes/platform/Tool.h"
#include "Classes/rules/OnlineMatch.h"
#include "Classes/server/FakeServer.h"
#include "Classes/server/Server.h"
#include "tests/support/PlayTest.h"

namespace test {

/// The local server, which a test can make refuse.
class MoodyServer : public FakeServer {
public:
    void getMatchPlay(int level, int ballType, int adFlag, int buyFlag,
                      const Reply<MatchData>& reply) override {
        if (matchCode != ResultCode::kSuccess) return refuse(reply, matchCode);
        FakeServer::getMatchPlay(level, ballType, adFlag, buyFlag, reply);
    }

    void updateGameResult(const std::string& uid, const std::string& matchId, int isWinner,
                          const std::string& token, const Reply<BattleEndData>& reply) override {
        if (++reports <= reportsToLose) return refuse(reply, ResultCode::kNoResponse);
        if (gains) return AsyncUtils::delayCall(getDelayTime(), [reply, gains = *gains] { reply(0, gains); });
        FakeServer::updateGameResult(uid, matchId, isWinner, token, reply);
    }

    int matchCode = ResultCode::kSuccess;
    int reportsToLose = 0;
    int reports = 0;
    /// Reported in place of the match's own outcome.
    std::optional<BattleEndData> gains;

private:
    template <class Record>
    static void refuse(const Reply<Record>& reply, int code) {
        AsyncUtils::delayCall(getDelayTime(), [=] { reply(code, Record{}); });
    }
};

/// A player who is logged in with `kPurse` coins, and can be matched in the cheapest room.
class OnlineTest : public PlayTest {
protected:
    static constexpr int kPurse = 100'000;
    static constexpr int kStake = 100;
    static constexpr int kPot = 180;

    void SetUp() override {
        PlayTest::SetUp();
        engine::random::pinSeed(11);
        Global::bDirectorInited = true;
        Cue::restoreDefaultCueList();
        auto owned = std::make_unique<MoodyServer>();
        server = owned.get();
        setServerDelegate(std::move(owned));
        Server::init();
        Tool::clickAnonymityLogin();
        runSeconds(kSettleSeconds);
        setPurse(kPurse);
    }

    void setPurse(int amount) const {
        server->userTable.coins.set(amount);
        Global::localPlayerInfo.coins.set(amount);
    }

    static int coins() { return Global::localPlayerInfo.coins.get(); }

    void findOpponent(GameRule rule) const {
        Global::setGameRule(rule);
        Server::getMatchPlay(1, rule == GameRule::Ball8 ? 0 : 1, 0, 0, [](int) {});
        runSeconds(kSettleSeconds);
    }

    void enterMatch(GameRule rule) {
        findOpponent(rule);
        Global::gMode = GameMode::Match;
        Global::bOnlineMode = true;
        showScreen(GameScene::createScene());
        game = static_cast<GameScene*>(screen);
        table = game->table;
        referee = game->gm;
        online = dynamic_cast<OnlineMatch*>(referee);
        me = referee->localPlayer;
        rival = static_cast<PlayerAIOL*>(referee->opponentPlayer);
    }

    MoodyServer* server = nullptr;
    // These last as long as the match's screen.
    GMBase* referee = nullptr;
    OnlineMatch* online = nullptr;
    Player* me = nullptr;
    PlayerAIOL* rival = nullptr;
};

}  // namespace test
