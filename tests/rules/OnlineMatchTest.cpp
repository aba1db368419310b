/*
 * Checks how an online match copes with lost connections, flights and rematches. The tests drop
 * and restore either side by hand or through the network answer of the host, then watch whether
 * verdicts and shots are held back and released at the right time. The referee decides whose turn
 * it is, and the online part delays it while a side is away, so a hold left over from one game
 * could block the next. Several tests therefore start a new game in the middle of such a hold.
 */
#include "Classes/dialogs/online/DisconnectMsgBox.h"
#include "Classes/dialogs/online/WinOLMsgBox.h"
#include "tests/support/OnlineTest.h"

using test::runSeconds;

namespace {

class OnlineMatchTest : public test::OnlineTest {
protected:
    // Starts a second game after entering the match, to settle who breaks. The turn is handed out
    // a little later, so the helper waits for attackPlayer. A failed ASSERT here leaves this
    // helper but not the calling test.
    void start(GameRule rule, bool localBreaks) {
        enterMatch(rule);
        referee->newGame(localBreaks ? me : rival);
        ASSERT_TRUE(runUntil([&] { return referee->attackPlayer != nullptr; }, 2));
    }

    /// Only the test connects and disconnects the local side.
    void silenceHeartbeat() const { online->enableNetCheck(false); }

    /// A tap that reaches no ball, so its verdict passes the turn.
    void playFoul() const {
        driver.setForce(1);
        driver.shootBall();
        runSeconds(4);
    }

    static bool isWaiting() { return openDialog<DisconnectMsgBox>() != nullptr; }
    bool rivalShootsWithin(int seconds) const {
        return runUntil([&] { return table->bRunning; }, seconds);
    }
};

TEST_F(OnlineMatchTest, TheThirdMissedHeartbeatDisconnectsAndOneGoodOneReconnects) {
    start(GameRule::Ball8, true);
    host.setAnswer("network", "-1");
    // Stops right at the second miss, so the 3.1 seconds that follow have room for the third.
    ASSERT_TRUE(runUntil([] { return OnlineMatch::heartbeatMisses == 2; }, 7));
    EXPECT_FALSE(isWaiting());
    runSeconds(3.1f);
    EXPECT_TRUE(isWaiting());
    EXPECT_FALSE(table->isEnabled());

    host.setAnswer("network", "1");
    runSeconds(3.1f);
    EXPECT_FALSE(isWaiting());
    EXPECT_TRUE(table->isEnabled());
    // One good answer sets the count back to zero instead of taking one miss off.
    EXPECT_EQ(OnlineMatch::heartbeatMisses, 0);
}

TEST_F(OnlineMatchTest, TheVerdictWaitsForTheOpponentThroughGoodHeartbeats) {
    start(GameRule::Ball8, true);
    online->connectFail(rival);
    EXPECT_NE(findVisible("disconnected"), nullptr);
    playFoul();
    // Long enough for good heartbeats of the local side, which must not release a verdict that is
    // held for the opponent.
    runSeconds(7);
    EXPECT_EQ(referee->attackPlayer, me);
    EXPECT_TRUE(isWaiting());

    online->connectSuccess(rival);
    // No time passes after connectSuccess, so the held verdict has to be given within that call.
    EXPECT_EQ(referee->attackPlayer, rival);
    EXPECT_FALSE(isWaiting());
    EXPECT_EQ(findVisible("disconnected"), nullptr);
}

TEST_F(OnlineMatchTest, ADropBetweenGamesHoldsNothingInTheRematch) {
    start(GameRule::Ball9, true);
    online->connectFail(rival);
    referee->newGame(rival);
    ASSERT_TRUE(runUntil([&] { return isWaiting(); }, 2));
    online->connectSuccess(rival);
    ASSERT_TRUE(rivalShootsWithin(31));
    ASSERT_TRUE(runUntil([&] { return !table->bRunning; }, 30));
    // A verdict still held because of the earlier drop would be counted here.
    EXPECT_EQ(online->pendingJuges, 0);
}

TEST_F(OnlineMatchTest, AVerdictHeldInOneGameIsNotHeldInTheNext) {
    start(GameRule::Ball8, true);
    // The first foul leaves its verdict pending. The new game has to drop both that verdict and
    // the hold, or the second foul could not pass the turn.
    online->setJugeEnable(false);
    playFoul();
    referee->newGame(me);
    runSeconds(2);
    playFoul();
    EXPECT_EQ(referee->attackPlayer, rival);
}

TEST_F(OnlineMatchTest, TheOpponentHoldsItsShotUntilBothSidesAreBack) {
    start(GameRule::Ball8, false);
    silenceHeartbeat();
    online->connectFail(me);
    online->connectFail(rival);
    online->connectSuccess(rival);
    // The opponent is back but the local side is not, and one absent side is enough to hold the
    // shot.
    EXPECT_FALSE(rivalShootsWithin(20));
    online->connectSuccess(me);
    EXPECT_TRUE(rival->bInControl);
    EXPECT_TRUE(rivalShootsWithin(11));
}

TEST_F(OnlineMatchTest, AnOpponentWhoWentDuringTheLocalAbsenceStillTimesOut) {
    for (const bool localShoots : {true, false}) {
        SCOPED_TRACE(localShoots);
        start(GameRule::Ball8, localShoots);
        silenceHeartbeat();
        online->connectFail(me);
        // With the local side to shoot, the foul's verdict falls due during its own absence. It
        // must stay held after the return, because by then the opponent is away.
        if (localShoots) playFoul();
        online->connectFail(rival);
        online->connectSuccess(me);
        EXPECT_EQ(referee->attackPlayer == me, localShoots) << "No verdict while a side is away";
        EXPECT_TRUE(runUntil([] { return openDialog<WinOLMsgBox>() != nullptr; }, 62));
    }
}

TEST_F(OnlineMatchTest, TheOpponentsTimeOutEndsTheGameOnce) {
    start(GameRule::Ball8, false);
    online->connectFail(rival);
    // The game still runs at 58 seconds and is over by 61, which pins the countdown between the
    // two.
    runSeconds(58);
    EXPECT_TRUE(referee->bGameRunning);
    runSeconds(3);
    EXPECT_FALSE(referee->bGameRunning);
    EXPECT_FALSE(isWaiting());

    // Further endings of a finished game must change nothing: one point, one win and one pot.
    online->opponentTimedOut();
    online->flee();
    runSeconds(1);
    EXPECT_EQ(me->score, 1);
    EXPECT_EQ(Global::localPlayerInfo.battles8Win.get(), 1);
    EXPECT_EQ(coins(), kPurse - kStake + kPot);
    EXPECT_EQ(Global::localPlayerInfo.exp.get(), server->userTable.exp.get());
}

TEST_F(OnlineMatchTest, AFlightStopsTheLocalClock) {
    start(GameRule::Ball9, true);
    online->flee();
    // Nobody plays for the person here, so balls set running would point to a turn clock that went
    // on after the flight.
    EXPECT_FALSE(runUntil([&] { return table->bRunning; }, 35));
    EXPECT_NE(openDialog<WinOLMsgBox>(), nullptr);
    EXPECT_TRUE(showsText("LEAVE"));
    EXPECT_EQ(me->score, 1);
}

TEST_F(OnlineMatchTest, OnlyAHopelessOpponentFleesAndOnlyFromThatGame) {
    start(GameRule::Snooker, true);
    Global::opponentInfo.aiSkill.set(3);
    // Tries up to 200 verdicts at a fixed lead and stops once a flight is scheduled. A verdict
    // without a shot is a foul, so the foul count is cleared before three in a row lose the frame,
    // and the score is set again to keep the lead exact.
    const auto plansToFlee = [&](int lead) {
        for (int verdict = 0; verdict < 200 && !game->isScheduled("delayAiFlee"); ++verdict) {
            me->foulCount = 0;
            me->score = rival->score + lead;
            referee->attack(me);
            referee->juge();
        }
        return game->isScheduled("delayAiFlee");
    };
    // A full snooker table holds 147 points, so a lead of 100 can still be caught up and one of
    // 160 cannot.
    EXPECT_FALSE(plansToFlee(100));
    EXPECT_TRUE(plansToFlee(160));
    // The new game has to cancel the scheduled flight, and eleven seconds give a surviving one
    // time to happen.
    referee->newGame(me);
    runSeconds(11);
    EXPECT_TRUE(referee->bGameRunning);
}

TEST_F(OnlineMatchTest, ARematchTakesTheStakeKeepsTheScoreAndPassesTheBreak) {
    start(GameRule::Ball8, true);
    referee->stopPlay();
    referee->finishGame(rival);
    static_cast<WinOLMsgBox*>(game->getWinMsgBox())->ready(WinOLMsgBox::Side::Opponent);
    tap("btn_ready");
    ASSERT_TRUE(runUntil([&] { return referee->attackPlayer == rival; }, 3));
    EXPECT_EQ(openDialog<WinOLMsgBox>(), nullptr);
    EXPECT_EQ(std::pair(me->score, rival->score), std::pair(0, 1));
    // Two stakes are gone and no pot has come in, as the first game was lost and the second has
    // just begun.
    EXPECT_EQ(coins(), kPurse - 2 * kStake);
    EXPECT_EQ(Global::localPlayerInfo.battles8Win.get(), 0);
}

}  // namespace
