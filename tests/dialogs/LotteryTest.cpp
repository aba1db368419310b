/*
 * Plays the chest lottery from opening to prize, and checks the coins credited, the result shown
 * and how often the closing callback ran. Opening the chest normally sends a draw, which waits
 * until the test answers it; coins are credited from that reply, while a video prize needs a
 * watched video and a granted claim first. The wait time and the number of draws in a reply also
 * reach the menu button, through state that outlives the dialog. The last two tests open the
 * result dialog directly, without a draw.
 */
#include <fmt/core.h>

#include <climits>

#include "Classes/dialogs/rewards/LotteryBtn.h"
#include "Classes/dialogs/rewards/LotteryMsgBox.h"
#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/OKMsgBox.h"
#include "tests/dialogs/RewardTest.h"
#include "tests/support/RunningScene.h"

using namespace engine;
using namespace test;

namespace {

const LotteryData kCoins{.prize = LotteryData::kCoins, .coins = 37, .lottery_num = 2};
const LotteryData kVideoOffer{
    .prize = LotteryData::kCoinsForVideo, .coins = 50, .key = "k", .lottery_num = 2};

class Lottery : public RewardTest {
protected:
    // Each call adds a dialog whose closing raises the counter, so the tests can tell a chest that
    // closed from one that merely shows nothing.
    void openChest() {
        LotteryMsgBox::show(
            screen, {}, [this] { ++closings; }, true);
        runSeconds(1);
    }
    // Answers the oldest waiting draw and then runs long enough for the result to appear. Tests
    // that look at the moments before that answer the queue themselves.
    void drawPrize(const LotteryData& prize) {
        server->draws.answer(0, prize);
        runSeconds(2.2f);
    }

    int closings = 0;
};

}  // namespace

TEST_F(Lottery, DrawsAgainUntilTheLastChestAndThenMakesThePlayerWait) {
    openChest();
    EXPECT_TRUE(showsText("Please wait a moment..."));
    // Together with the second run in openChest this makes six seconds without a reply, after
    // which the text asks for patience.
    runSeconds(5);
    EXPECT_TRUE(showsText("The network looks a bit slow, please be patient."));
    drawPrize(kCoins);
    EXPECT_TRUE(showsText("+37"));
    EXPECT_EQ(coins(), 1037);

    const Node* again = findVisible("btn_again");
    ASSERT_NE(again, nullptr);
    // With two buttons the pair stands evenly around x = 310: 148 and 472 are both 162 away from
    // it.
    EXPECT_EQ(findVisible("btn_ok")->position(), Vec2(148, 47));
    EXPECT_EQ(again->position(), Vec2(472, 47));
    // Both taps hit the same point, yet just one new draw may be requested.
    for (int taps = 0; taps < 2; ++taps) tapAt(again->toWorld(again->size().center()));
    runSeconds(1);
    ASSERT_EQ(server->draws.size(), 1u);
    // The 20 draws left do not bring the "again" button back, because the wait of 120 seconds
    // comes first.
    drawPrize({.prize = LotteryData::kNothing, .lottery_wait_time = 120, .lottery_num = 20});
    EXPECT_TRUE(showsText("I'm sorry you didn't get anything."));
    EXPECT_FALSE(findVisible("btn_again"));
    tap("btn_ok");
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(screen->msgBoxList.empty());

    // The wait is still running, so the device turns the player away by itself: no draw is sent,
    // and the closing callback still runs.
    openChest();
    EXPECT_TRUE(showsText("There's no chance to draw."));
    EXPECT_TRUE(server->draws.empty());
    EXPECT_EQ(closings, 2);
}

TEST_F(Lottery, AChestThatTheServerStillKeepsShutSaysSoAndShowsNoDraw) {
    openChest();
    server->draws.answer(0, {.prize = LotteryData::kStillLocked, .lottery_wait_time = 100});
    runSeconds(0.5f);
    EXPECT_TRUE(showsText("There's no chance to draw."));
    EXPECT_EQ(closings, 1);
    // Gives a result dialog time to appear, so that its absence means something.
    runSeconds(2);
    EXPECT_FALSE(showsText("I'm sorry you didn't get anything."));
    EXPECT_TRUE(screen->msgBoxList.empty());
}

TEST_F(Lottery, AWatchedVideoPaysItsOffer) {
    openChest();
    drawPrize(kVideoOffer);
    EXPECT_TRUE(showsText("Coins +50"));
    EXPECT_FALSE(findVisible("btn_ok"));
    tap("btn_watch");
    runSeconds(kVideoSeconds);
    // The finished video alone pays nothing; the 50 coins come with the reply to the claim.
    EXPECT_EQ(coins(), 1000);
    server->claims.answer(0);
    runSeconds(2.2f);
    EXPECT_TRUE(showsText("+50"));
    EXPECT_EQ(coins(), 1050);
}

TEST_F(Lottery, AnUnfinishedVideoOrAReplacedOfferPaysNothingAndCloses) {
    for (const bool skipped : {true, false}) {
        openChest();
        drawPrize(kVideoOffer);
        tap("btnVideo");
        if (skipped) pressBack();
        // The key is replaced in both passes, so the skipped video is tested together with a stale
        // key and the finished one with the stale key alone.
        Global::localPlayerInfo.rewardKey = "another";
        runSeconds(kVideoSeconds);
        EXPECT_TRUE(screen->msgBoxList.empty());
    }
    EXPECT_TRUE(server->claims.empty());
    EXPECT_EQ(closings, 2);
}

TEST_F(Lottery, LeavingEarlyKeepsThePrizeAndOpensNothing) {
    openChest();
    server->draws.answer(0, kCoins);
    // The first prize is answered just before leaving and the second after it. Both are credited,
    // 1000 + 37 + 37 = 1074, but neither may open a result.
    pressBack();
    openChest();
    tap("btn_return");
    drawPrize(kCoins);
    EXPECT_TRUE(screen->msgBoxList.empty());
    EXPECT_EQ(coins(), 1074);
}

TEST_F(Lottery, OnlyTheReplyToTheLatestDrawIsShown) {
    openChest();
    // Sends a second draw while the first is unanswered. The reward event after it carries a
    // request number, -3, that must not be taken for the current one.
    events().emit(GameEvents::kMbLrBtnAgainClick);
    events().emit(GameEvents::kVideoAdsAddCoins, GameEvents::VideoReward{.coins = 20, .requestNumber = -3});
    drawPrize(kCoins);
    EXPECT_FALSE(openDialog<LotteryResultMsgBox>());
    drawPrize(kVideoOffer);
    EXPECT_TRUE(showsText("Coins +50"));
}

TEST_F(Lottery, AFailureIsNamedAndCloses) {
    // One code has a text of its own and the other falls back to the general text; both texts end
    // with the code.
    for (const auto& [code, text] : {std::pair{999, "Failed. User does not exist. (code999)"},
                                     {-3, "Failed. An unknown error occurred. (code-3)"}}) {
        openChest();
        server->draws.answer(code, {});
        runSeconds(1.5f);
        EXPECT_TRUE(showsText(text));
        EXPECT_TRUE(screen->msgBoxList.empty());
    }
}

TEST_F(Lottery, AnExpiredLoginClosesItAlone) {
    openChest();
    OKMsgBox::show(screen, "Another dialog", {}, false);
    server->draws.answer(ResultCode::kLoginExpired, {});
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(openDialog<OKMsgBox>());
}

TEST_F(Lottery, TheMenuButtonRestsWhileTheWaitCountsDown) {
    int taps = 0;
    // Counts above 99 are cut to "99+", so 150 shows the short form.
    Global::localPlayerInfo.lotteryNum.set(150);
    LotteryBtn* button = LotteryBtn::create({158, 64}, ActionType::BOTTOM_IN_BOTTOM_OUT, 0.3f);
    button->clickCallback = [&] { ++taps; };
    screen->addChild(button);
    button->show();
    runSeconds(1);
    EXPECT_TRUE(showsText("99+"));

    openChest();
    // The dialog is left at once, so the button has to take the countdown from the shared player
    // state. While it runs, the button ignores taps and hides the count of 20.
    server->draws.answer(0, {.prize = LotteryData::kNothing, .lottery_wait_time = 10, .lottery_num = 20});
    pressBack();
    tap("btnLottery");
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(showsText("00:00:09"));
    EXPECT_FALSE(showsText("20"));

    runSeconds(10);
    EXPECT_TRUE(showsText("Lottery") && showsText("20"));
    tap("btnLottery");
    EXPECT_EQ(taps, 1);
}

TEST_F(Lottery, ThePrizeCountsUpToExactlyTheCoinsCredited) {
    // A float cannot hold 16,777,217, which is 2^24 + 1, and rounds INT_MAX up to 2^31, so
    // counting in floats would end on a wrong number.
    for (const int prize : {37, 16'777'217, INT_MAX}) {
        LotteryResultMsgBox* box = LotteryResultMsgBox::show(screen, PrizeType::Coins, prize, 1, true, false);
        runSeconds(3);
        EXPECT_TRUE(showsText(fmt::format("+{}", prize))) << prize;
        // Closing the box before the next pass keeps its text from being found again.
        box->close();
        runSeconds(1);
    }
}

TEST_F(Lottery, AnEmptyPrizeMakesRoomForANativeAdvert) {
    auto* box = LotteryResultMsgBox::show(screen, PrizeType::Nothing, 0, 1, true, false);
    box->adjustForNativeAds(true, {760, 600}, {50, 46});
    // The width of 660 equals 760 less 50 on both sides. The buttons give way while the advert is
    // shown and return with the second call.
    EXPECT_EQ(box->nativeAdRect, Rect(310, 106, 660, 400));
    EXPECT_FALSE(findVisible("btn_ok"));
    box->adjustForNativeAds(false, {760, 310}, {50, 46});
    EXPECT_TRUE(findVisible("btn_ok") && findVisible("btn_again"));
}
