/*
 * Covers the dialogs around an online match: the search, lost connections, the result with its
 * rematch, and the offer of the aiming line. Callbacks write short words into one list, so a test
 * checks in a single comparison what was called, how often and in which order. Coins are compared
 * with the purse, stake and pot of the fixture, on the device and in places also in the server's
 * tables. Time is run in steps, since the dialogs act on timers.
 */
#include <climits>

#include "Classes/dialogs/online/DisconnectMsgBox.h"
#include "Classes/dialogs/online/MatchingMsgBox.h"
#include "Classes/dialogs/online/WinOLMsgBox.h"
#include "Classes/dialogs/online/YesOrNoMsgBox.h"
#include "Classes/dialogs/rewards/AimingLineMsgBox.h"
#include "Classes/state/LanguageUtils.h"
#include "engine/core/Clock.h"
#include "engine/input/EventHub.h"
#include "tests/support/OnlineTest.h"

using namespace engine;
using test::runSeconds;

namespace {

class OnlineDialogsTest : public test::OnlineTest {
protected:
    using Side = WinOLMsgBox::Side;
    using Notes = std::vector<std::string>;

    // The word is captured by value, so the callback may outlive the argument. It writes to the
    // fixture's list and so must not run after the test has ended.
    Callback note(const std::string& what) {
        return [this, what] { notes.push_back(what); };
    }

    void search() { MatchingMsgBox::show(screen, 0, 1, note("cancel"), note("start"), true, true); }

    // Finding the opponent already takes the stake, so the purse stands at kPurse - kStake before
    // the result is reported. The callbacks are set before open() so that nothing the dialog
    // reports is missed.
    void showResult(Side winner, float aiDelay) {
        findOpponent(GameRule::Ball8);
        auto* result = screen->getOrCreateMsgBox<WinOLMsgBox>("WinMsgBox");
        result->onNextGame = note("next");
        result->onFailure = [this](const std::string& message) { notes.push_back(message); };
        result->setParam(winner, aiDelay, false);
        result->open();
    }

    Notes notes;
};

TEST_F(OnlineDialogsTest, MatchingShowsTheOpponentAndThenStarts) {
    MatchingMsgBox::_aimingLineFlag = AimingLineChoice::Video;
    // With this mode the back press below must not end the search.
    screen->exitMode = ExitMode::None;
    search();
    pressBack();
    const std::string name = Tool::subStringUtf8(Global::opponentInfo.nickName, 10);
    EXPECT_FALSE(showsText(name));
    runSeconds(1);
    EXPECT_TRUE(showsText(name));
    EXPECT_EQ(notes, Notes{});
    runSeconds(1);
    EXPECT_EQ(notes, Notes{"start"});
    EXPECT_EQ(coins(), kPurse - kStake);
    // The stake must be gone on the server as well, not just on the device.
    EXPECT_EQ(server->userTable.coins.get(), coins());
    EXPECT_GT(Global::localPlayerInfo.getLongAiminglineLen(), 0);
}

TEST_F(OnlineDialogsTest, CancelledMatchingClosesWithoutStartingAGame) {
    search();
    // Cancels halfway to the moment when the opponent would be shown; the two seconds after it
    // would have been enough to start a game.
    runSeconds(0.5f);
    openDialog<MatchingMsgBox>()->cancelMatching();
    runSeconds(2);
    EXPECT_EQ(openDialog<MatchingMsgBox>(), nullptr);
    EXPECT_EQ(notes, Notes{});
}

TEST_F(OnlineDialogsTest, MatchingGivesUpOnEveryRefusal) {
    for (const int code :
         {ResultCode::kNotFound, ResultCode::kLoginExpired, ResultCode::kPlayerShortOfCoins}) {
        SCOPED_TRACE(code);
        // The list is shared by all passes, so it is emptied to show that each refusal cancels
        // exactly once.
        notes.clear();
        server->matchCode = code;
        search();
        runSeconds(3);
        EXPECT_EQ(notes, Notes{"cancel"});
        EXPECT_EQ(openDialog<MatchingMsgBox>(), nullptr);
        EXPECT_EQ(openDialog<YesOrNoMsgBox>() != nullptr, code == ResultCode::kPlayerShortOfCoins);
    }
}

TEST_F(OnlineDialogsTest, DisconnectionRowsFollowTheWallClockAndTheLastOneCloses) {
    auto* box = screen->getOrCreateMsgBox<DisconnectMsgBox>("DisconnectMsgBox");
    box->setPlayerDisconnect(0, "Ann", 60, note("local"));
    box->setPlayerDisconnect(1, "Bob", 35, note("opponent"));
    box->open();
    // The clock jumps 20 seconds at once and about one more is run, so 60 becomes 39 and 35
    // becomes 14. A row that took off one per update would still be near its start.
    clock::advance(20);
    runSeconds(1.1f);
    EXPECT_TRUE(showsText("39") && showsText("14"));

    box->setPlayerConnect(0);
    EXPECT_FALSE(box->bClosed);
    EXPECT_FALSE(showsText("Ann"));
    // Ann's remaining 39 seconds would also run out here, so the missing "local" shows that her
    // return stopped her countdown.
    runSeconds(45);
    EXPECT_EQ(notes, Notes{"opponent"});
    EXPECT_EQ(openDialog<DisconnectMsgBox>(), nullptr);
}

TEST_F(OnlineDialogsTest, TheResultCountsTheGainsAndAReadyOpponentTiresOfWaiting) {
    showResult(Side::Local, 1);
    runSeconds(3);
    EXPECT_TRUE(showsText("+180") && showsText("-10") && showsText("READY"));
    EXPECT_EQ(coins(), kPurse - kStake + kPot);
    EXPECT_EQ(Global::opponentInfo.credits.get(), 0);

    runSeconds(24);
    EXPECT_TRUE(showsText("LEAVE"));
    EXPECT_EQ(findVisible("btn_ready"), nullptr);
}

TEST_F(OnlineDialogsTest, ARematchWaitsForTheReportAndIsPaidOnce) {
    // Three reports are lost and the fourth gets through. The player is ready before that and
    // presses again later, yet there is one "next" and one further stake: kPurse - 2 * kStake.
    server->reportsToLose = 3;
    showResult(Side::Opponent, 0);
    openDialog<WinOLMsgBox>()->ready(Side::Local);
    runSeconds(2);
    tap("btn_ready");
    EXPECT_EQ(notes, Notes{"next"});
    EXPECT_EQ(coins(), kPurse - 2 * kStake);
    EXPECT_EQ(server->opponentTable.coins.get(), Global::opponentInfo.coins.get());
    EXPECT_EQ(Global::localPlayerInfo.matchId, "2");
}

// Rounding during the count would show in the last digits: 16777217 would end as 16777216.
TEST_F(OnlineDialogsTest, TheGainsCountUpToExactlyTheNumbersReported) {
    // A float holds neither the largest gain nor the one after 2^24.
    server->gains = {INT_MAX, 1, -INT_MAX, 16777217, 1, -16777217};
    showResult(Side::Local, 0);
    runSeconds(3);
    for (const char* shown : {"+2147483647", "-2147483647", "+16777217", "-16777217"})
        EXPECT_TRUE(showsText(shown)) << shown;
}

TEST_F(OnlineDialogsTest, NoReportedLossTakesCoinsExperienceOrCreditsBelowZero) {
    server->gains = {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    showResult(Side::Opponent, 0);
    runSeconds(3);
    // One report that got through means the losses were applied, so the zeros below come from a
    // floor and not from a report that never arrived.
    ASSERT_EQ(server->reports, 1);
    for (const EncryptedPlayerInfo* player : {&Global::localPlayerInfo, &Global::opponentInfo}) {
        EXPECT_EQ(std::tuple(player->coins.get(), player->exp.get(), player->credits.get()),
                  std::tuple(0, 0, 0))
            << player->nickName;
    }
}

TEST_F(OnlineDialogsTest, TheReportIsGivenUpAfterFourAttempts) {
    // More losses than there are attempts, so no report succeeds. The winner then gets the message
    // and no pot, and the stake stays paid.
    server->reportsToLose = 10;
    showResult(Side::Local, 0);
    runSeconds(3);
    EXPECT_EQ(server->reports, 4);
    EXPECT_EQ(notes, Notes{LanguageUtils::getRcString("strUpdateResultFaild1")});
    EXPECT_EQ(coins(), kPurse - kStake);
}

TEST_F(OnlineDialogsTest, APoorOpponentLeavesAndAPoorPlayerIsTold) {
    showResult(Side::Local, 0);
    // One coin short of the next stake: the opponent leaves, and neither a next game nor a failure
    // is noted.
    Global::opponentInfo.coins.set(kStake - 1);
    tap("btn_ready");
    EXPECT_TRUE(showsText("LEAVE"));
    EXPECT_EQ(notes, Notes{});

    // Finding the opponent takes one stake from 2 * kStake - 1, which leaves kStake - 1, one coin
    // too few for a rematch.
    setPurse(2 * kStake - 1);
    showResult(Side::Opponent, 0);
    tap("btn_ready");
    EXPECT_EQ(notes, Notes{LanguageUtils::getRcString("strNextGameFailedReasonCoins")});
}

TEST_F(OnlineDialogsTest, TheAimingLineIsGrantedOnlyWhenPaidOrWatched) {
    Global::setGameRule(GameRule::Ball8);
    const auto offer = [&](int price) {
        notes.clear();
        AimingLineMsgBox::show(screen, price, note("coins"), note("video"), note("closed"), true, true);
        runSeconds(kSettleSeconds);
    };
    // Paying this price would leave kStake - 1 coins, too few for the game itself, so it is
    // refused. One coin less, as in the next offer, is accepted.
    offer(kPurse - kStake + 1);
    tap("btn_coins");
    EXPECT_EQ(notes, Notes{});
    // The value 0 stands for a video that was not finished: the dialog closes without a grant. The
    // value 1 further down grants the line first and then closes.
    events().emit(GameEvents::kVideoAdsOver, 0);
    EXPECT_EQ(notes, Notes{"closed"});

    offer(kPurse - kStake);
    tap("btn_coins");
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(notes, (Notes{"coins", "closed"}));

    offer(0);
    events().emit(GameEvents::kVideoAdsOver, 1);
    EXPECT_EQ(notes, (Notes{"video", "closed"}));
}

}  // namespace
