/*
 * Spins the wheel of fortune and checks where it stops, what it pays and when the result is told.
 * A tap sends a request and the disc turns until the test answers it; the disc then slows down,
 * stops on the prize's sector and the result opens. The purse and the event that announces a
 * change are watched separately, because a prize must not be shown before the stop. The other
 * tests leave early, refuse the spin, or look at how the prizes are dealt.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"
#include "Classes/dialogs/rewards/Prize.h"
#include "Classes/dialogs/rewards/Wheel.h"
#include "Classes/dialogs/rewards/WheelMsgBox.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/OKMsgBox.h"
#include "tests/dialogs/RewardTest.h"
#include "tests/support/RunningScene.h"

using namespace engine;
using namespace test;

namespace {

class LuckyWheel : public RewardTest {
protected:
    // The price notice appears once and would cover the wheel, so it is dismissed if it is there.
    void openWheel() {
        box = WheelMsgBox::show(screen, true);
        runSeconds(kSettleSeconds);
        if (openDialog<OKMsgBox>()) pressBack();
        wheel = box->getWheel();
        disc = findVisible("wheel_body");
    }

    // Compares the angle across two ticks. The disc must already be turning, or this returns at
    // once, and the spin must have been answered, or it never ends.
    void waitForTheStop() {
        float before = 0;
        do {
            before = disc->rotation();
            runTicks(2);
        } while (disc->rotation() != before);
    }

    /// By where the sectors are on the screen.
    int kindUnderPointer() const {
        // Takes the same point of each sector, (0, 180), into world coordinates. The sector whose
        // point is highest is the one at the top, under the pointer.
        const auto height = [](const auto& sector) { return sector.second->toWorld({0, 180}).y; };
        return std::ranges::max_element(wheel->getPrizeList(), {}, height)->second->getValue();
    }

    WheelMsgBox* box = nullptr;
    Wheel* wheel = nullptr;
    Node* disc = nullptr;
};

}  // namespace

TEST_F(LuckyWheel, StopsOnThePrizeAndAnnouncesItOnlyThen) {
    openWheel();
    int displayed = coins();
    // The copy follows the event alone, so it shows what the player has been told while the purse
    // may already be ahead.
    events().listen(screen, GameEvents::kCoinsChanged, [&] { displayed = coins(); });
    // The large prizes come first so that every spin can be paid for: the purse goes from 1000 to
    // 1590, 1540, 1130 and 630, with 500 taken each time.
    for (const WheelData prize : {WheelData{4, 1090}, {3, 450}, {2, 90}, {1, 0}}) {
        const int before = coins();
        tap("btn_spin");
        tap("btn_spin");
        ASSERT_EQ(server->spins.size(), 1u);
        server->spins.answer(0, prize);
        // Right after the reply just the price has been announced; the prize is added once the
        // disc has stopped.
        EXPECT_EQ(displayed, before - 500);
        waitForTheStop();
        runSeconds(1.5f);
        EXPECT_EQ(kindUnderPointer(), prize.prize);
        EXPECT_EQ(displayed, before - 500 + prize.coins);
        EXPECT_TRUE(showsText(prize.coins ? "+" + std::to_string(prize.coins)
                                          : "I'm sorry you didn't get anything."));
        tap("btn_ok");
    }
}

TEST_F(LuckyWheel, TurnsUntilToldAndThenOnlySlowsDown) {
    openWheel();
    tap("btn_spin");
    runSeconds(20);
    server->spins.answer(0, {2, 100});
    std::vector<float> steps;
    while (!openDialog<LotteryResultMsgBox>()) {
        const float before = disc->rotation();
        runTicks();
        steps.push_back(disc->rotation() - before);
    }
    // The disc still turns at about 12 degrees a tick after twenty seconds. Losing 0.03 a tick, it
    // needs some 400 ticks to stop, more than the 300 demanded below.
    EXPECT_GE(steps.front(), 11.99f);
    EXPECT_GT(steps.size(), 5 * 60u);
    // A step may be at most 0.015 larger than the one before, so the disc cannot visibly speed up.
    // A disc at rest also passes, as 0 is within 0.045 of -0.03.
    for (std::size_t i = 1; i < steps.size(); ++i) ASSERT_NEAR(steps[i], steps[i - 1] - 0.03f, 0.045f) << i;
    // The remainder is the distance from the nearest multiple of 36, the width of one of ten
    // sectors. The border would be at 18, so the stop is clearly inside.
    EXPECT_LE(std::abs(std::remainder(disc->rotation(), 36.0f)), 10.81f);
}

TEST_F(LuckyWheel, ARefusalOrAnUnknownPrizeIsNoPrizeDialog) {
    openWheel();
    // A refused spin costs nothing and ends on a blank. An accepted one with the unknown kind 7
    // keeps the price of 500, but its 300 coins are not paid.
    for (const auto& [code, kind, left] : {std::tuple{998, 1, 1000}, {0, 2, 500}}) {
        tap("btn_spin");
        server->spins.answer(code, {7, 300});
        waitForTheStop();
        runSeconds(kSettleSeconds);
        EXPECT_EQ(kindUnderPointer(), kind);
        EXPECT_TRUE(showsText("Failed. An unknown error occurred."));
        EXPECT_FALSE(openDialog<LotteryResultMsgBox>());
        EXPECT_EQ(coins(), left);
    }
}

TEST_F(LuckyWheel, NeedsThePriceAndPaysAPlayerWhoHasLeft) {
    Global::localPlayerInfo.coins.set(499);
    openWheel();
    tap("btn_spin");
    EXPECT_TRUE(showsText("You don't have enough coins, need to get more coins?"));
    EXPECT_EQ(disc->rotation(), 0);
    tap("btn_no");

    Global::localPlayerInfo.coins.set(500);
    tap("btn_spin");
    // Leaves while the spin is unanswered. The reply must still pay, 500 - 500 + 100, and announce
    // the change although no wheel is left.
    tap("btn_return");
    ASSERT_TRUE(screen->msgBoxList.empty());
    EXPECT_TRUE(Wheel::_timeList.empty());
    int displayed = coins();
    events().listen(screen, GameEvents::kCoinsChanged, [&] { displayed = coins(); });
    server->spins.answer(0, {2, 100});
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(displayed, 100);
}

TEST_F(LuckyWheel, BackRightAfterAPressBuysNoSpin) {
    openWheel();
    tapAt(disc->toWorld(disc->size().center()));
    // The request is not sent at the moment of the press, so leaving within this time has to
    // cancel it.
    runSeconds(0.2f);
    pressBack();
    EXPECT_TRUE(server->spins.empty());
}

TEST_F(LuckyWheel, AnExpiredLoginClosesIt) {
    openWheel();
    tap("btn_spin");
    server->spins.answer(ResultCode::kLoginExpired, {});
    EXPECT_TRUE(box->bClosed);
    EXPECT_EQ(coins(), 1000);
}

TEST_F(LuckyWheel, TellsThePriceOnceARun) {
    // The first pass relies on the price not having been told before.
    for (const bool first : {true, false}) {
        WheelMsgBox::show(screen, true);
        runSeconds(kSettleSeconds);
        EXPECT_EQ(showsText("It will cost you 500 gold coins each time."), first);
        screen->closeMsgBox(true, true);
        runSeconds(kSettleSeconds);
    }
}

TEST_F(LuckyWheel, EveryDealHasTheSamePrizesAndKeepsTheBlanksApart) {
    openWheel();
    std::set<std::vector<int>> blankPlaces;
    for (int deal = 0; deal < 100; ++deal) {
        box->queryPrizeList();
        // The kinds 1 to 4 have 4, 3, 2 and 1 sectors, ten in all.
        for (int kind = 1; kind <= 4; ++kind) ASSERT_EQ(wheel->getPrizesByValue(kind).size(), 5u - kind);
        std::vector<int> places;
        for (const Prize* blank : wheel->getPrizesByValue(1)) places.push_back(blank->getIndex());
        blankPlaces.insert(places);
    }
    // The set must match exactly, so a hundred deals have to bring up all four layouts and no
    // other. None of them has two blanks with neighbouring numbers.
    EXPECT_EQ(blankPlaces,
              (std::set<std::vector<int>>{{1, 3, 7, 9}, {2, 4, 6, 8}, {2, 4, 7, 9}, {1, 3, 6, 8}}));
}
