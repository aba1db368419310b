/*
 * Drives the Server calls against a local server and checks what they leave in the global player,
 * opponent, shop and event state. Every test starts logged in, because the fixture installs a new
 * ScriptedServer and logs in through it; a test then forces a result through the server's `code`,
 * edits its `userTable`, or skips it by handing a reply straight to `applyReply` or `getCueList`.
 * The later tests move the clock and compare the countdown and coins that the player sees with
 * what the server accepts and holds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "Classes/server/FakeServer.h"
#include "Classes/server/ReplyHandlers.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/SaveUtils.h"
#include "Classes/table/Cue.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "tests/support/Answer.h"
#include "tests/support/EventLog.h"
#include "tests/support/Screen.h"

using Global::localPlayerInfo;
using Global::opponentInfo;
using test::Answer;
using test::EventLog;

namespace {

/// The local server, but for a few operations that answer at once with `code`.
class ScriptedServer : public FakeServer {
public:
    // The payload is sent even with a failing code, so that a test can see it being dropped on the
    // way to the callback.
    void getVideoAds(const std::string&, const std::string&, const Reply<VideoData>& reply) override {
        reply(code, {"key", 20});
    }
    void getMsgCoins(const std::string&, const std::string&, const Reply<int>& reply) override {
        reply(code, 50);
    }
    void setGun(const std::string&, int, const std::string&, const Reply<>& reply) override { reply(code); }
    void getUpdateInfo(const Reply<UpdateData>& reply) override { reply(code, {"Title", "Text", 2, 1}); }

    // Read at each call, so a test may change it between requests; 0 is success.
    int code = 0;
};

class Facade : public testing::Test {
protected:
    void SetUp() override {
        test::useAssets();
        test::showScene();
        engine::random::pinSeed(5);
        // Without this flag an expired login would neither clear `bLogined` nor raise the timeout
        // event.
        Global::bDirectorInited = true;
        restart();
    }

    // Stands for a new run of the game on the same saved data. Pending saves are awaited first,
    // since the new server's coins are later compared with those shown before the restart.
    void restart() {
        SaveUtils::waitForSaves();
        auto fresh = std::make_unique<ScriptedServer>();
        server = fresh.get();
        setServerDelegate(std::move(fresh));
        Server::init();
        Server::loginToGetData("id", "", "A rather long nickname", "3", "", 0, "", "anonymity",
                               plain.callback());
        ASSERT_EQ(plain.wait(), 0);
    }

    // Not owned: ownership goes to `setServerDelegate`, and `restart` points this at the new
    // server each time.
    ScriptedServer* server = nullptr;
    Answer<> plain;
};

TEST_F(Facade, ALoginFillsThePlayerTheStakesAndTheShopWithoutADownload) {
    EXPECT_EQ(localPlayerInfo.gameId, "1");
    EXPECT_EQ(localPlayerInfo.coins.get(), 500);
    EXPECT_TRUE(localPlayerInfo.bNewPlayer);
    EXPECT_EQ(localPlayerInfo.lotteryNum.get(), 20);
    EXPECT_STREQ(Global::onlinePlayerSaveData.nickName, "A rather long nickname");
    EXPECT_EQ(Global::onlinePlayerSaveData.avatarIndex, 3);
    EXPECT_EQ(Global::onlineLevelCoinsBall9, (std::map<int, int>{{1, 100}, {2, 200}, {3, 300}}));
    EXPECT_EQ(Global::aimingLinePrice.get(), 20000);

    ASSERT_EQ(Cue::cueList.size(), 11u);
    EXPECT_EQ(Cue::getCueInfoById(10)->price, 9999);
    for (const CueInfo& cue : Cue::cueList) EXPECT_EQ(cue.type, CueInfo::Type::BuiltIn) << cue.url;
}

// Cue 2 is built in but arrives with another url, so its art must be fetched; cue 40 is unknown
// and goes to the end of the list. Cue 1 is not in the reply and stays as it was.
TEST_F(Facade, ACatalogueMarksNewAndMovedArtForDownload) {
    getCueList(
        {{.id = 2, .url = "http://elsewhere.invalid/2", .discount = 100},
         {.id = 40, .url = "u", .price = 7, .strength = 1, .length = 2, .friction = 3, .discount = 75}});
    EXPECT_EQ(Cue::getCueInfoById(1)->type, CueInfo::Type::BuiltIn);
    EXPECT_EQ(Cue::getCueInfoById(2)->type, CueInfo::Type::Downloaded);
    const CueInfo& added = Cue::cueList.back();
    // A discount of 75 leaves a rate of (100 - 75) / 100 = 0.25, which a float holds exactly, so
    // plain equality works.
    EXPECT_EQ(std::tie(added.id, added.force, added.aim, added.spin, added.priceRate, added.type),
              std::tuple(40, 1, 2, 3, 0.25f, CueInfo::Type::Downloaded));
}

TEST_F(Facade, AMatchSeatsTheOpponentAndTakesTheStake) {
    Server::getMatchPlay(2, 0, 1, 0, plain.callback());
    ASSERT_EQ(plain.wait(), 0);
    EXPECT_EQ(opponentInfo.nickName, server->opponentTable.nickName);
    EXPECT_EQ(opponentInfo.coins.get(), server->opponentTable.coins.get());
    EXPECT_EQ(opponentInfo.difficulty.get(), 35);
    EXPECT_EQ(localPlayerInfo.matchId, "1");
    // Stake level 2 costs 200, and 500 - 200 = 300.
    EXPECT_EQ(localPlayerInfo.coins.get(), 300);
    EXPECT_EQ(localPlayerInfo.lineFlag.get(), 1);

    // The skill varies from reply to reply, so the lowest of 100 is taken. The search starts from
    // 7, so a result of 7 would mean that nothing lower was seen.
    const auto weakest = [](int difficulty) {
        int lowest = 7;
        for (int i = 0; i < 100; ++i) {
            applyReply(MatchData{.difficulty = difficulty});
            lowest = std::min(lowest, opponentInfo.aiSkill.get());
        }
        return lowest;
    };
    EXPECT_EQ(weakest(0), 0);
    EXPECT_EQ(weakest(100), 5);
}

// 500 less INT_MAX would be far below zero; the balance stops at 0 instead.
TEST_F(Facade, AStakeBeyondThePurseEmptiesIt) {
    applyReply(MatchData{.cost = INT_MAX});
    EXPECT_EQ(localPlayerInfo.coins.get(), 0);
}

TEST_F(Facade, OnlyASuccessChangesTheState) {
    Answer<std::string, int> offer;
    server->code = 7;
    Server::getVideoAds("", "", offer.callback());
    // An empty callback is allowed, and shows that the coins are credited by the facade and not by
    // the caller: 500 stays on failure, and becomes 550 on success.
    Server::getMsgCoins("", "", {});
    EXPECT_EQ(offer.code(), 7);
    EXPECT_EQ(offer.values(), std::tuple("", 0));
    EXPECT_EQ(localPlayerInfo.rewardKey, "");
    EXPECT_EQ(localPlayerInfo.coins.get(), 500);

    server->code = 0;
    Server::getVideoAds("", "", offer.callback());
    Server::getMsgCoins("", "", {});
    Server::getUpdateInfo({});
    EXPECT_EQ(offer.values(), std::tuple("key", 20));
    EXPECT_EQ(localPlayerInfo.rewardKey, "key");
    EXPECT_EQ(localPlayerInfo.coins.get(), 550);
    EXPECT_TRUE(Global::updateInfo.bNeedUpdate && !Global::updateInfo.bForced);
}

TEST_F(Facade, AnExpiredLoginIsAnnouncedInsteadOfAnsweredUnlessTheOperationPassesThrough) {
    EventLog events({GameEvents::kLogTimeout});
    Answer<std::string, int> offer;
    Global::bLogined = true;
    server->code = 1000;

    // `setGun` passes through: its caller gets code 1000 itself, and the player stays logged in.
    Server::setGun("", 1, "", plain.callback());
    EXPECT_EQ(plain.code(), 1000);
    Global::bDirectorInited = false;
    Server::getVideoAds("", "", offer.callback());
    EXPECT_TRUE(Global::bLogined);
    EXPECT_TRUE(events.take().empty());

    Global::bDirectorInited = true;
    Server::getVideoAds("", "", offer.callback());
    EXPECT_FALSE(Global::bLogined);
    EXPECT_EQ(events.take().size(), 1u);
    EXPECT_EQ(offer.calls(), 0);
}

// The callback runs a second time, with -5, after throwing. It throws only on 0, so that the
// second call can return.
TEST_F(Facade, AnExceptionInTheCallbackComesBackAsACode) {
    std::vector<int> codes;
    Server::getMsgCoins("", "", [&](int code, int) {
        codes.push_back(code);
        if (code == 0) throw std::runtime_error("a screen failed");
    });
    EXPECT_EQ(codes, (std::vector{0, -5}));
}

TEST_F(Facade, TheChestTimerCountsDownAndEndsOnce) {
    EventLog timeUps({GameEvents::kLotteryTimerTimeUp});
    std::vector<long> ticks;
    engine::events().listenGlobally(GameEvents::kLotteryTimerTikTok, [&](const engine::CustomEvent& event) {
        ticks.push_back(std::lround(event.get<double>()));
    });

    // The first tick comes after a second has passed, so 3 gives 2, 1, 0. Running for 5 seconds
    // leaves time for a surplus tick or a second time-up to show.
    applyReply(LotteryData{.lottery_wait_time = 3});
    test::runSeconds(5);
    EXPECT_EQ(ticks, (std::vector<long>{2, 1, 0}));
    EXPECT_EQ(timeUps.take().size(), 1u);
    EXPECT_EQ(localPlayerInfo.lotteryWaitTime.get(), 0);
}

TEST_F(Facade, TheChestOpensWhenItsCountdownEndsThoughTheClockWasSetBack) {
    EventLog timeUps({GameEvents::kLotteryTimerTimeUp});
    double longest = 0;
    engine::events().listenGlobally(GameEvents::kLotteryTimerTikTok, [&](const engine::CustomEvent& event) {
        longest = std::max(longest, event.get<double>());
    });
    Answer<int, int, std::string> draw;
    // Drawing the last chest starts the 120 second wait. When it ends the count is refilled to 20,
    // and the next draw leaves the 19 checked below.
    server->userTable.lotteryNum.set(1);
    Server::clickLottery("", "", 0, draw.callback());
    ASSERT_EQ(draw.wait(), 0);
    ASSERT_EQ(localPlayerInfo.lotteryWaitTime.get(), 120);

    engine::clock::shiftWall(-3600);
    test::runSeconds(119);
    // A countdown worked out from the wall clock would have jumped to about 3720 here.
    EXPECT_LE(longest, 120);
    EXPECT_TRUE(timeUps.take().empty());
    test::runSeconds(1.5f);
    ASSERT_EQ(timeUps.take().size(), 1u);
    Server::clickLottery("", "", 0, draw.callback());
    ASSERT_EQ(draw.wait(), 0);
    EXPECT_NE(std::get<0>(draw.values()), LotteryData::kStillLocked);
    EXPECT_EQ(localPlayerInfo.lotteryNum.get(), 19);
}

/// The requests of the screens, each with what its screen then does to the shown coins.
void requestAtRandom(std::mt19937& dice) {
    const auto roll = [&](int sides) { return static_cast<int>(dice() % sides); };
    CryptoNum& shown = localPlayerInfo.coins;
    const auto collected = [&shown](int code) { shown += code == 0 ? localPlayerInfo.rewardCoins.get() : 0; };
    // Cases 0 to 5 come up once in nine each, and chest draws take the remaining three.
    switch (roll(9)) {
        // No callback is needed, as the facade takes this stake itself; for `getNextPlay` the
        // screen subtracts the cost.
        case 0: return Server::getMatchPlay(1 + roll(3), roll(2), roll(2), 0, {});
        case 1:
            return Server::getNextPlay(
                "", "", 1 + roll(3), roll(2), "", "", 0, 0,
                [&](int code, auto, auto, int, auto, const std::string& matchId, int cost) {
                    // Subtracted whatever the code, so the totals agree only if a refused request
                    // reports a cost of 0. The same holds for the coins of `updateGameResult` and
                    // `buyItem`.
                    shown += -cost;
                    if (code == 0) localPlayerInfo.matchId = matchId;
                });
        case 2:
            return Server::updateGameResult("", localPlayerInfo.matchId, roll(4) > 0, "",
                                            [&](int, int coins, auto...) { shown += coins; });
        case 3: return Server::buyItem("", roll(12), "", [&](int, int paid) { shown += -paid; });
        case 4: return Server::getLotteryCoins("", "", localPlayerInfo.rewardKey, collected);
        case 5:
            return Server::getWheelResult([&](int code, int, int coins) {
                if (code == 0) shown += coins - localPlayerInfo.turntableCoins.get();
            });
        default: return Server::clickLottery("", "", roll(2), {});
    }
}

TEST_F(Facade, TheShownCoinsAreTheSavedOnesAfterAnySequenceOfRequestsAndRestarts) {
    std::mt19937 dice(2024);
    for (int step = 0; step < 800; ++step) {
        requestAtRandom(dice);
        test::runSeconds(0.25f);
        // Skips 0 to 9 seconds, so that chest waits run out within the 800 steps.
        engine::clock::advance(dice() % 10);
        // Read before a possible restart, because the login fills the player anew; the check below
        // then compares the old balance with what the new server loaded.
        const int shown = localPlayerInfo.coins.get();
        if (dice() % 20 == 0) {
            // Globals outlive `restart`, unlike a real new run, so an uncollected reward is
            // dropped by hand.
            localPlayerInfo.rewardKey.clear();
            localPlayerInfo.rewardCoins.set(0);
            restart();
        }
        ASSERT_EQ(shown, server->userTable.coins.get()) << "step " << step;
    }
    // Guards against a run in which hardly anything was played and the balances agreed for that
    // reason.
    EXPECT_GT(server->userTable.battles8.get(), 10);
}

TEST_F(Facade, TheChestOpensAsItsCountdownEndsAfterASmallStepBackOfTheClock) {
    for (const double back : {0.0, 0.3, 0.45, 0.6, 30.0}) {
        SCOPED_TRACE(back);
        EventLog timeUps({GameEvents::kLotteryTimerTimeUp});
        Answer<int, int, std::string> draw;
        server->userTable.lotteryNum.set(1);
        const double wall = engine::clock::wallSeconds();
        // From 1000.4 this advances 0.65 to 1001.05. A step back of 0.3 then lands at 1000.75, in
        // the previous whole second, where rounding could make the countdown and the server's
        // check disagree.
        engine::clock::advance(std::ceil(wall) - wall + 0.05);  // draw 0.05 s into a second
        Server::clickLottery("", "", 0, draw.callback());
        ASSERT_EQ(draw.wait(), 0);
        ASSERT_EQ(localPlayerInfo.lotteryWaitTime.get(), 120);
        engine::clock::shiftWall(-back);
        test::runSeconds(119);
        std::size_t upsSeen = 0;
        // Polls every 0.02 s, for up to 2 s, so that the second draw follows the event almost at
        // once; a longer wait would hide a chest that opens slightly late.
        for (int step = 0; step < 100 && upsSeen == 0; ++step) {
            test::runSeconds(0.02f);
            upsSeen = timeUps.take().size();
        }
        ASSERT_EQ(upsSeen, 1u);
        Server::clickLottery("", "", 0, draw.callback());
        ASSERT_EQ(draw.wait(), 0);
        EXPECT_NE(std::get<0>(draw.values()), LotteryData::kStillLocked)
            << "countdown ended, chest refused; shown again: " << localPlayerInfo.lotteryWaitTime.get();
        test::runSeconds(3);
    }
}

}  // namespace
