/*
 * Works the level editor through its buttons, taps, drags and keys, and checks the selection, the
 * history and the text it copies out. A finished change adds a step to the history, and
 * btn_backward returns to the one before. Copying is possible only while the layout is valid.
 * Every test starts on the level with index 2 and may open another.
 */
#include "Classes/rules/GMEditor.h"
#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "engine/app/Display.h"
#include "engine/input/EventHub.h"
#include "engine/widgets/Button.h"
#include "tests/support/GameTest.h"
#include "tests/table/Near.h"

using namespace engine;
using test::runSeconds;
using Numbers = std::vector<BallNum>;

namespace {

/// On level 3: a green ball, 1, and a yellow one, 2.
class EditorTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        open(2);
    }

    void open(int level) {
        // The index is stored first because the editor takes its level from there when the mode
        // starts.
        Global::levelSaveData.currentLevel = level;
        start(GameMode::Editor);
        editor = dynamic_cast<GMEditor*>(gm);
    }

    // A ball's position is relative to its parent, while taps and drags need a point on the
    // screen.
    Vec2 onScreen(BallNum number) const { return ball(number)->parent()->toWorld(ball(number)->position()); }
    static bool isEnabled(std::string_view name) {
        return dynamic_cast<Button&>(*findVisible(name)).isEnabled();
    }

    static void drag(Vec2 from, Vec2 by) {
        events().touchDown(from);
        events().touchMove(from + by);
        events().touchUp(from + by);
    }

    GMEditor* editor = nullptr;
};

}  // namespace

TEST_F(EditorTest, OpensALevelAsItIsStoredAndClampsItsIndex) {
    // The index 1000 is cut to the last one, 59, shown as 60/60, so there is no next level to go
    // to.
    open(1000);
    EXPECT_TRUE(showsText("60/60") && showsText("1/1"));
    EXPECT_FALSE(isEnabled("btn_next_level"));
    EXPECT_TRUE(isNear(ball(0)->position(), editor->v2v(Global::levels.back().cueBallPos), 0.01f));
}

TEST_F(EditorTest, TapsSelectAndDragsOrKeysMoveTheSelection) {
    tap("btn_edit");
    tap(onScreen(1));
    events().keyDown(Key::Control);
    // With Control held, tapping the selected ball again keeps it, and ball 2 joins it.
    tap(onScreen(1));
    tap(onScreen(2));
    EXPECT_EQ(numbersOf(editor->selection), (Numbers{1, 2}));

    const Vec2 before = ball(2)->position();
    events().keyDown(Key::Up);
    runSeconds(0.21f);
    events().keyUp(Key::Up);
    events().keyUp(Key::Control);
    drag({300, 200}, {10, 0});
    // The key held for 0.21 seconds moves the balls up by 20 and the drag moves them right by 10.
    // With the opening layout, these two moves make three history steps.
    EXPECT_TRUE(isNear(ball(2)->position(), before + Vec2{10, 20}, 0.01f));
    EXPECT_EQ(editor->history.size(), 3u);

    drag(onScreen(2), {19, 0});
    EXPECT_EQ(numbersOf(editor->selection), Numbers{2});
}

TEST_F(EditorTest, AnOverlapTurnsRedAndKeepsTheLevelFromBeingCopied) {
    tap("btn_edit");
    // One spot lies on another ball and one too near the edge. Dragging by the difference puts the
    // cue ball exactly there, and going back returns it for the next pass.
    for (const Vec2 badSpot : {ball(1)->position(), Vec2{300, 15}}) {
        drag({300, 200}, badSpot - ball(0)->position());
        EXPECT_EQ(ball(0)->color(), colors::kRed);
        EXPECT_FALSE(isEnabled("btn_output"));
        tap("btn_backward");
        EXPECT_TRUE(isEnabled("btn_output"));
    }
    // The second drag replaced the step that was undone, so there are two steps and not three.
    EXPECT_TRUE(showsText("1/2"));
}

TEST_F(EditorTest, RolesAndPottingShowInTheCopiedText) {
    tap("btn_edit");
    tap(onScreen(1));
    tap("btn_forbid");
    tap("btn_output");
    EXPECT_EQ(display().clipboardText(),
              "{ 1, Vec2(0.250000f, 0.500000f), {}, {Vec2(0.620801f, 0.617508f)}, {}, {Vec2(0.569310f, "
              "0.584366f)}}");

    // Two presses take in both object balls, since a single btn_switch then empties all four
    // lists.
    tap("btn_select");
    tap("btn_select");
    tap("btn_switch");
    EXPECT_EQ(editor->composeLevel(), "{ 1, Vec2(0.250000f, 0.500000f), {}, {}, {}, {}}");
    tap("btn_select");
    tap("btn_select");
    EXPECT_EQ(numbersOf(editor->selection), Numbers{0}) << "There is no object ball to select";

    EXPECT_TRUE(isEnabled("btn_output"));
    tap("btn_switch");
    EXPECT_FALSE(isEnabled("btn_output")) << "The cue ball lies in the gutter";
}

TEST_F(EditorTest, GoingBackDuringAShotRestoresTheLayoutAndAFinishedShotIsRecorded) {
    const Vec2 before = ball(0)->position();
    // The interrupted shot comes first: it must put the cue ball back, so that the second pass
    // starts from the same place. Only the shot that runs to its end adds a history step.
    for (const bool interrupted : {true, false}) {
        driver.setForce(30);
        driver.shootBall();
        runSeconds(0.3f);
        if (interrupted) tap("btn_backward");
        ASSERT_TRUE(runUntil([this] { return !table->bRunning; }));
        EXPECT_EQ(ball(0)->position().distanceTo(before) < 0.01f, interrupted);
        EXPECT_EQ(editor->history.size(), interrupted ? 1u : 2u);
    }
}
