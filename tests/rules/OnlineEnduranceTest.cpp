/*
 * Plays match after match at random against the online opponent while the connection drops and the
 * app goes to the background, and checks that the money adds up. Each match is entered anew or
 * reached by a rematch, then stepped one simulated second at a time until it ends in some way or
 * counts as stuck. After it the local coins must equal a running total, and the server's coins and
 * experience must agree with the local ones.
 */
#include <cstdlib>
#include <map>

#include "Classes/dialogs/online/WinOLMsgBox.h"
#include "Classes/scenes/AppDelegate.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "tests/support/OnlineTest.h"
#include "tests/support/Screen.h"

using namespace engine;
using test::runSeconds;

namespace {

/// Whole matches between the computer's search and the online opponent, on a connection that comes and goes.
/// $VOROZIZ_MATCHES asks for a longer run.
class OnlineEnduranceTest : public test::OnlineTest {
protected:
    /// A turn clock and the opponent's countdown, with some to spare.
    static constexpr int kLongestStillSeconds = 100;

    static bool oneIn(int odds) { return random::integer(1, odds) == 1; }
    // A rematch stays on the same scene and leaving shows another, so comparing scenes tells
    // whether the match is still on.
    bool isInMatch() const { return BaseScene::current() == matchScreen.get(); }

    /// Most outages are short; some outlast the countdown.
    static int drawOutageSeconds() { return random::integer(1, oneIn(12) ? 90 : 35); }

    // Expects one call per simulated second, as secondsOffline counts calls. A draw of 3 gives
    // three failing seconds, and the fourth call brings the network back.
    void disturb() {
        if (secondsOffline > 0) {
            --secondsOffline;
        } else if (oneIn(90)) {
            secondsOffline = drawOutageSeconds();
        }
        host.setAnswer("network", secondsOffline > 0 ? "-1" : "1");
        if (!oneIn(120)) return;
        application.onEnterBackground();
        // Moves the clock without running the scene, so on its return the app finds that time has
        // jumped.
        clock::advance(drawOutageSeconds());
        application.onEnterForeground();
    }

    void playIfMyTurn() const {
        // Skipping half of the chances at random spreads the shots over different moments of the
        // turn.
        if (!table->isEnabled() || game->getOpenMsgBoxSize() > 0 || oneIn(2)) return;
        PlayerAI helper(game);
        helper.targetBalls = me->targetBalls;
        me->shotBall(helper.planShot());
    }

    /// Returns how the game ended.
    std::string playGame() {
        Vec2 lastSeen;
        for (int stillSeconds = 0; stillSeconds < kLongestStillSeconds;) {
            if (!isInMatch()) return "abandoned";
            // A flight also wins the match, so bEscaped is looked at before _bWin to tally it
            // separately.
            if (openDialog<WinOLMsgBox>()) return rival->bEscaped ? "forfeited" : _bWin ? "won" : "lost";
            if (table->cueBall->position() != lastSeen) stillSeconds = 0;
            lastSeen = table->cueBall->position();
            // Seconds spent offline do not count as still, since play is then expected to wait.
            // Any movement of the cue ball starts the count again.
            if (!Global::bLocalDisconnect) ++stillSeconds;
            playIfMyTurn();
            disturb();
            runSeconds(1);
        }
        return "stuck";
    }

    bool agreesToRematch() {
        if (!isInMatch() || rival->bEscaped || oneIn(2)) return false;
        openDialog<WinOLMsgBox>()->ready(WinOLMsgBox::Side::Local);
        // The wait also ends when the match is left, hence the second look at isInMatch.
        return runUntil([&] { return !isInMatch() || referee->bGameRunning; }, 10) && isInMatch();
    }

    void enterNewMatch(GameRule rule) {
        // The loading screen, if a match has just been abandoned, changes the sheets.
        runSeconds(5);
        showScreen(BaseScene::createScene());
        test::loadAllSheets();
        enterMatch(rule);
        matchScreen = game;
    }

    AppDelegate application;
    Weak<BaseScene> matchScreen;
    // Not reset between matches, so an outage can reach into the next one.
    int secondsOffline = 0;
};

TEST_F(OnlineEnduranceTest, EveryMatchEndsWithTheCoinsRight) {
    const char* wanted = std::getenv("VOROZIZ_MATCHES");
    const int matches = wanted ? std::atoi(wanted) : 3;
    // The rule follows the match number, and snooker at index 4 takes a run of at least five
    // matches. A rematch uses up its number but keeps the rule being played.
    constexpr GameRule kRules[] = {GameRule::Ball9, GameRule::Ball8, GameRule::Ball9, GameRule::Ball8,
                                   GameRule::Snooker};
    std::map<std::string, int> endings;
    int expected = kPurse;

    for (int match = 0; match < matches; ++match) {
        if (match > 0 && agreesToRematch()) {
            ++endings["rematches"];
        } else {
            enterNewMatch(kRules[match % std::size(kRules)]);
        }
        const std::string ending = playGame();
        ASSERT_NE(ending, "stuck") << "match " << match;
        ++endings[ending];
        runSeconds(1);
        // Each match costs the stake, a rematch too. A win or a forfeit adds the pot, while a lost
        // or abandoned match adds nothing.
        expected += (ending == "won" || ending == "forfeited" ? kPot : 0) - kStake;
        ASSERT_EQ(coins(), expected) << "match " << match << ", " << ending;
        ASSERT_EQ(server->userTable.coins.get(), expected) << "match " << match;
        ASSERT_EQ(server->userTable.exp.get(), Global::localPlayerInfo.exp.get()) << "match " << match;
    }
    for (const auto& [ending, count] : endings) log("{}: {}", ending, count);
}

}  // namespace
