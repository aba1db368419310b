/*
 * Plays a running match scene the way a person would, with taps and the back key, and also calls
 * the game manager directly to provoke awkward moments. The fixture has a nine-ball match under
 * way before a test body runs, and tests that need another rule or screen size call start again.
 * The checks look at what the person would notice: which dialog is open, whether the table is
 * paused, whose turn it is and where the controls lie.
 */
#include "Classes/dialogs/online/WinMsgBox.h"
#include "Classes/dialogs/rewards/ExitMsgBox.h"
#include "Classes/dialogs/rewards/PauseMsgBox.h"
#include "Classes/state/Global.h"
#include "Classes/table/Basket.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/ForceBar.h"
#include "Classes/table/Player.h"
#include "Classes/table/Table.h"
#include "Classes/table/Tuning.h"
#include "engine/scene/Director.h"
#include "tests/support/GameTest.h"

using namespace engine;
using test::runSeconds;
using test::runTicks;

namespace {

class GameSceneTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start(GameMode::Match, GameRule::Ball9);
    }
};

}  // namespace

TEST_F(GameSceneTest, TheTableStaysPausedUntilTheLastDialogHasClosed) {
    pressBack();
    ASSERT_TRUE(openDialog<PauseMsgBox>());
    // Quitting swaps the pause dialog for the exit question. The table must stay paused across
    // that swap and resume once btn_no leaves no dialog open.
    tap("btn_quit");
    EXPECT_FALSE(openDialog<PauseMsgBox>());
    EXPECT_TRUE(findVisible("str_return"));
    EXPECT_TRUE(table->isPaused());

    tap("btn_no");
    EXPECT_FALSE(table->isPaused());
}

TEST_F(GameSceneTest, ARestartAtAnyMomentOfTheRobotsTurnLeavesTheNewRackAlone) {
    // From the start animation through the aim, the force and the stroke to the running balls.
    for (int ticks = 50; ticks < 110; ticks += 3) {
        // The robot's turn is cut off after 50, 53 and so on up to 107 ticks. The two seconds that
        // follow give anything left over from it time to move the cue ball or take the turn.
        gm->newGame(&robot());
        runTicks(ticks);
        gm->newGame(&person());
        runSeconds(2);
        ASSERT_TRUE(isPersonsTurn()) << ticks;
        ASSERT_EQ(ball(0)->position(), ball(0)->homePos) << ticks;
    }
    gm->newGame(&robot());
    // Guards the range of the loop: if the robot became slower, the loop would end before the
    // stroke and prove less than it claims.
    runTicks(110);
    EXPECT_TRUE(table->bRunning) << "The loop above has to reach the shot";
}

TEST_F(GameSceneTest, ARestartDropsAFoulThatWasStillBeingCounted) {
    // Stopping the balls without a shot starts the count of a foul. The restart falls half a
    // second into it, and a verdict that survived would show up within the next four seconds as a
    // lost turn or a changed score.
    table->ballStop();
    runSeconds(0.5f);
    gm->newGame(&person());
    runSeconds(4);
    EXPECT_TRUE(isPersonsTurn());
    EXPECT_EQ(person().score, 0);
}

TEST_F(GameSceneTest, TheResultComesAfterTheRatingPromptAndRefusesBack) {
    host.setAnswer("rating", "1");
    // The nine falls on a legal hit of the one, which wins at once and so leads straight to the
    // end of the game.
    report({1, {9}});
    ASSERT_TRUE(findVisible("CommentMsgBox"));
    pressBack();
    EXPECT_EQ(game->getOpenMsgBoxSize(), 1);

    game->getMsgBoxByName("CommentMsgBox")->close();
    runSeconds(kSettleSeconds);
    ASSERT_TRUE(openDialog<WinMsgBox>());
    EXPECT_FALSE(findVisible("btn_next"));
    // A second result, now for the robot, must not overturn the one already on show.
    game->result(&robot());
    EXPECT_TRUE(_bWin);

    pressBack();
    EXPECT_TRUE(openDialog<WinMsgBox>() && openDialog<ExitMsgBox>());
}

TEST_F(GameSceneTest, TheResultShowsAsManyStarsAsWereEarnedAndNoneAfterALoss) {
    auto& result = dynamic_cast<WinMsgBox&>(*game->getWinMsgBox());
    for (const bool win : {true, false}) {
        result.setState(win, 4, 1450, 2, false);
        result.open();
        runSeconds(1.2f);
        EXPECT_EQ(findVisible("win_star_1") != nullptr, win);
        EXPECT_FALSE(findVisible("win_star_2"));
        result.close();
    }
}

TEST_F(GameSceneTest, SettingsActAtOnceFromTheSwitchAndFromItsRow) {
    const GameSaveData& saved = Global::gameSaveData;
    tap("BtnConfig");
    EXPECT_TRUE(table->isPaused());
    tap("btn_left_hand");
    // 52 and 1228 add up to 1280, so the force bar and the tuning control trade places about the
    // middle. Tapping the other widget of the same setting then undoes the first tap.
    EXPECT_EQ(game->forceBar->position().x, 52);
    EXPECT_EQ(game->tuning->position().x, 1228);
    tap("cb_left_hand");
    EXPECT_EQ(game->forceBar->position().x, 1228);

    tap("btn_effe");
    EXPECT_TRUE(saved.bMusicOn && !saved.bEffectsOn);
    tap("cb_bgm");
    tap("cb_effe");
    EXPECT_TRUE(!saved.bMusicOn && saved.bEffectsOn);
}

TEST_F(GameSceneTest, ThePortraitOpensTheRecordOfTheRule) {
    // Two wins in three games make 66.7%, while the 0.0% comes from a record without a win.
    Global::gameSaveData.ball8Wins = 2;
    Global::gameSaveData.ball8Losses = 1;
    tap(person().getPlayerBorder()->toWorld({40, 40}));
    EXPECT_TRUE(showsText("66.7%") && showsText("0.0%"));

    Global::gameSaveData.snookerWins[1] = 1;
    start(GameMode::Match, GameRule::Snooker);
    tap(person().getPlayerBorder()->toWorld({40, 40}));
    EXPECT_TRUE(showsText("100.0%"));
}

TEST_F(GameSceneTest, TheGutterLiesBelowTheTableOnlyWhereThereIsRoom) {
    EXPECT_EQ(game->basket->getPlaceMode(), Basket::PlaceMode::Over);
    // The size has to change before start, because the new scene is the one expected to be laid
    // out for it.
    director().setVisibleSize({1280, 960});
    start(GameMode::Match, GameRule::Snooker);
    EXPECT_EQ(game->basket->getPlaceMode(), Basket::PlaceMode::Bottom);
    // Y grows upwards, so the gutter's upper edge reaches 5 units into the table's bounds.
    EXPECT_NEAR(game->basket->bounds().maxY(), table->bounds().y + 5, 0.01f);

    director().setVisibleSize({1280, 600});
    start(GameMode::Match, GameRule::Snooker);
    EXPECT_NEAR(game->header->bounds().y, table->bounds().maxY(), 0.01f);
    EXPECT_NEAR(game->header->bounds().maxY(), 600, 0.01f);
}
