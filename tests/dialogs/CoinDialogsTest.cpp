/*
 * Drives the coin dialogs with taps, back presses and server replies, then checks the purse, the
 * texts and which dialogs stay open. Requests wait in the test server's queues, so a test decides
 * when a reply comes: at once, after another tap, or after the dialog has closed. The video tests
 * show the dialog, answer its offer, tap to watch, let the video run and then answer the claim.
 * The rating test needs no server and records its callbacks in a string.
 */
#include "Classes/dialogs/rewards/CommentMsgBox.h"
#include "Classes/dialogs/rewards/ShareMsgBox.h"
#include "Classes/dialogs/rewards/ShareTipsMsgBox.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/input/EventHub.h"
#include "tests/dialogs/RewardTest.h"

using namespace engine;
using namespace test;

namespace {

class CoinDialogs : public RewardTest {
protected:
    // Leaves one unanswered claim for 20 coins behind, which the caller is expected to answer. The
    // offer has to be answered before the tap, as there is nothing to watch without it.
    void watchOfferedVideo() {
        ShareMsgBox::show(screen, false);
        server->offers.answer(0, {"key", 20});
        runSeconds(kSettleSeconds);
        tap("btnWatch");
        runSeconds(kVideoSeconds);
    }
};

using Rating = UiTest;

}  // namespace

TEST_F(CoinDialogs, AVideoPaysOnceItsClaimIsGranted) {
    watchOfferedVideo();
    server->claims.answer(-998);
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText("Failed. An unknown error occurred. (code-998)"));
    EXPECT_EQ(coins(), 1000);

    // Two taps, with the time of a whole video after each, must leave a single claim. The purse
    // then goes from 1000 to 1020.
    tap("btnWatch");
    runSeconds(kVideoSeconds);
    tap("btnWatch");
    runSeconds(kVideoSeconds);
    ASSERT_EQ(server->claims.size(), 1u);
    server->claims.answer(0);
    runSeconds(1.5f);
    EXPECT_EQ(coins(), 1020);
    EXPECT_TRUE(showsText("+20"));
    EXPECT_FALSE(openDialog<ShareMsgBox>());
}

TEST_F(CoinDialogs, ASkippedVideoOrAReplacedOfferClaimsNothing) {
    for (const bool skipped : {true, false}) {
        ShareMsgBox::show(screen, false);
        server->offers.answer(0, {"key", 20});
        runSeconds(kSettleSeconds);
        tap("btnWatch");
        ASSERT_TRUE(findVisible("VideoCard"));
        if (skipped) {
            pressBack();
        } else {
            // The key changes while the video plays, so the finished video no longer belongs to
            // the player's current offer.
            Global::localPlayerInfo.rewardKey = "another";
        }
        runSeconds(kVideoSeconds);
        EXPECT_TRUE(server->claims.empty());
        // Closes the share dialog itself, so that the second pass starts with an empty screen.
        pressBack();
        EXPECT_TRUE(screen->msgBoxList.empty());
    }
}

TEST_F(CoinDialogs, ALateReplyPaysTheAmountThatWasClaimed) {
    watchOfferedVideo();
    pressBack();
    ShareMsgBox::show(screen, false);
    server->offers.answer(0, {"newer", 75});
    // The waiting claim was made for 20 coins, so its reply must give 1020 and not the 1075 of the
    // newer offer.
    server->claims.answer(0);
    EXPECT_EQ(coins(), 1020);
}

TEST_F(CoinDialogs, ThereIsNothingToWatchWithoutAVideoOrAnOffer) {
    for (const char* ready : {"0", "1"}) {
        host.setAnswer("video", ready);
        ShareMsgBox::show(screen, false);
        // The comparison yields 0 or 1: no offer is requested when the host answers "0", and one
        // is when it answers "1".
        ASSERT_EQ(server->offers.size(), *ready == '1');
        if (!server->offers.empty()) server->offers.answer(-3, {});
        runSeconds(kSettleSeconds);
        tap("btnWatch");
        EXPECT_FALSE(findVisible("VideoCard") || findVisible("rotate_loading"));
        pressBack();
    }
}

TEST_F(CoinDialogs, AMessageCanBeCollectedAgainAfterAFailure) {
    ShareTipsMsgBox::show(screen, "A gift", true, true);
    ShareTipsMsgBox::show(screen, "The next gift", true, true);
    runSeconds(kSettleSeconds);
    tap("btn_ok");
    // The second tap comes while the first request is unanswered and must not send another.
    tap("btn_ok");
    ASSERT_EQ(server->messageCoins.size(), 1u);
    server->messageCoins.answer(999, 0);
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText("Failed to get gold coins.. (code:999)"));
    EXPECT_FALSE(findVisible("rotate_loading"));

    tap("btn_ok");
    server->messageCoins.answer(0, 300);
    runSeconds(1.5f);
    EXPECT_EQ(coins(), 1300);
    EXPECT_TRUE(showsText("+300"));
    tap("btn_ok");
    EXPECT_TRUE(showsText("The next gift"));
}

TEST_F(CoinDialogs, AnExpiredLoginClosesThemAndNoOtherDialog) {
    const MsgBox* other = OKMsgBox::show(screen, "Another dialog", {}, false);
    ShareMsgBox::show(screen, false);
    ShareTipsMsgBox::show(screen, "A gift", false, true);
    // A single reply, to the share dialog's request, has to close the tips dialog as well.
    server->offers.answer(ResultCode::kLoginExpired, {});
    EXPECT_EQ(screen->getOpenMsgBoxSize(), 1);
    EXPECT_FALSE(other->bClosed);
}

TEST_F(Rating, DraggingSetsTheStarsAndOnlyOkHandsThemOver) {
    std::string heard;
    // Collects the callbacks in order: a digit for the stars handed over and a dot for closing.
    const auto ask = [&] {
        CommentMsgBox::show(
            screen, "Like it?", "RATE", [&](int stars) { heard += std::to_string(stars); },
            [&] { heard += '.'; }, false, true);
        runSeconds(kSettleSeconds);
    };
    const auto star = [](const char* name) {
        return findVisible(name)->toWorld(findVisible(name)->size().center());
    };

    ask();
    tap("btn_ok");
    tap(Vec2(20, 20));
    EXPECT_EQ(heard, "");
    const Vec2 second = star("star2");
    events().touchDown(star("star5"));
    EXPECT_TRUE(showsText("😃"));
    events().touchMove(second);
    // The release is far from the stars, so the rating must stay at the last star dragged over,
    // the second.
    events().touchUp({0, 0});
    EXPECT_TRUE(showsText("😥"));
    tap("btn_ok");
    EXPECT_EQ(heard, "2.");

    ask();
    tap("star4");
    tap("btn_close");
    EXPECT_EQ(heard, "2..");
}
