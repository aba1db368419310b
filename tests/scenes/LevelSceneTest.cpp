/*
 * Opens the level screen with a chosen progress and works it by touch, to check which page and row
 * it shows and when a touch starts a level. Progress and the level to jump to are global state
 * that the scene reads, so they are set before it is created. A started level shows up in the
 * saved current level, while paging is read from the position of the list. Touches are paced in
 * ticks because the speed of a drag decides whether the page turns.
 */
#include "Classes/scenes/LevelItem.h"
#include "Classes/scenes/LevelPage.h"
#include "Classes/scenes/LevelScene.h"
#include "Classes/scenes/MyListView.h"
#include "Classes/scenes/MyPageViewIndicator.h"
#include "Classes/state/Global.h"
#include "engine/core/Clock.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Text.h"
#include "tests/support/RunningScene.h"
#include "tests/support/UiTest.h"

using namespace engine;
using test::runSeconds;
using test::runTicks;

namespace {

class LevelSceneTest : public test::UiTest {
protected:
    void openWithProgress(int highestLevelIndex) {
        Global::levelSaveData.maxLevel = highestLevelIndex;
        // Minus one makes startedLevel return 0, which the tests read as no level started.
        Global::levelSaveData.currentLevel = -1;
        showScreen(LevelScene::createScene());
        pages = static_cast<LevelScene*>(screen)->pages;
        runSeconds(1.5f);
    }

    /// Levels count from 1 here, as on the screen.
    LevelItem& item(int level) const {
        // A page holds ten rows, so level 35 is row 4 of page 3, both counted from zero.
        return *static_cast<LevelPage*>(pages->getItem((level - 1) / 10))->items.at((level - 1) % 10);
    }
    Vec2 centreOf(int level) const { return item(level).toWorld(item(level).size().center()); }
    std::string titleOf(int level) const { return item(level).rootNode->child<Text>("lbl_title")->text(); }
    static int startedLevel() { return Global::levelSaveData.currentLevel + 1; }

    /// Drags in ten even moves, that many ticks apart, and lets the row settle.
    static void dragSideways(float distance, int ticksPerMove) {
        const Vec2 from{640, 600};
        events().touchDown(from);
        for (float move = 1; move <= 10; ++move) {
            // The distance stays the same, so fewer ticks between moves mean a faster drag.
            runTicks(ticksPerMove);
            events().touchMove(from + Vec2{distance * move / 10, 0});
        }
        events().touchUp(from + Vec2{distance, 0});
        runSeconds(1.2f);
    }

    // Points into the screen on show, so openWithProgress sets it anew.
    MyListView* pages = nullptr;
};

}  // namespace

TEST_F(LevelSceneTest, OpensOnTheHighestLevelOrOnTheOneJustLeft) {
    openWithProgress(34);
    EXPECT_EQ(pages->getCurrentIndex(), 3);
    // Index 34 is level 35 on the screen, and its row is scrolled to the middle of the view.
    EXPECT_NEAR(centreOf(35).y, 300, 10);
    EXPECT_EQ(titleOf(34), "COMPLETED");
    EXPECT_EQ(titleOf(35), "CURRENT");
    EXPECT_EQ(titleOf(36), "");

    // The level just left wins over the highest one: index 23 is level 24 on page 2. Going back
    // clears it, so it does not steer a later visit.
    LevelScene::_autoJumpToLevel = 23;
    openWithProgress(34);
    EXPECT_EQ(pages->getCurrentIndex(), 2);
    EXPECT_NEAR(centreOf(24).y, 300, 10);
    pressBack();
    EXPECT_EQ(LevelScene::_autoJumpToLevel, -1);
}

TEST_F(LevelSceneTest, OnlyACleanTapOnAnUnlockedRowInViewStartsALevel) {
    openWithProgress(14);
    tap(centreOf(16));
    EXPECT_EQ(startedLevel(), 0) << "locked";
    // Level 12 is unlocked, so its place outside the view is the sole reason to refuse the tap.
    tap(centreOf(12));
    EXPECT_EQ(startedLevel(), 0) << "scrolled out behind the banner";

    events().touchDown(centreOf(14));
    events().cancelTouch();
    EXPECT_EQ(startedLevel(), 0) << "cancelled";
    events().touchDown(centreOf(14));
    // Six units of movement spoil the tap, even though the finger lifts where it went down.
    events().touchMove(centreOf(14) + Vec2{6, 0});
    events().touchUp(centreOf(14));
    EXPECT_EQ(startedLevel(), 0) << "strayed";

    test::tapAt(centreOf(14));
    EXPECT_EQ(startedLevel(), 14);
}

TEST_F(LevelSceneTest, ATapOnARowOfASidePageOnlyBringsThatPage) {
    // Opens on the first page although level 60 is reached. Level 12 is thus unlocked but on the
    // neighbouring page, and the tap may only scroll there.
    LevelScene::_autoJumpToLevel = 0;
    openWithProgress(59);
    tap(item(12).toWorld({40, 40}));
    EXPECT_EQ(startedLevel(), 0);
    EXPECT_EQ(pages->getCurrentIndex(), 1);
}

TEST_F(LevelSceneTest, AFlingCarriesThePageOverWhereASlowDragFallsBack) {
    openWithProgress(0);
    dragSideways(-150, 20);
    EXPECT_EQ(pages->getRatio(), 0);
    dragSideways(-150, 1);
    // The position runs from 0 to 1 over the pages, so 0.2 is one page of a row of six.
    EXPECT_FLOAT_EQ(pages->getRatio(), 0.2f);
    EXPECT_FLOAT_EQ(pages->indicator->currentIndexNode->position().x,
                    pages->indicator->indexNodes[1]->position().x);
    dragSideways(630, 1);
    EXPECT_EQ(pages->getRatio(), 0) << "it comes back from beyond the first page";
}

TEST_F(LevelSceneTest, ASlowDragIsNoFlingWhenTheMouseReportsItInBursts) {
    openWithProgress(0);
    Vec2 mouse{640, 600};
    events().touchDown(mouse);
    for (int move = 0; move < 180; ++move) {
        // Every second move comes 20 microseconds after the one before, which taken alone would
        // look like 50,000 units a second. The real pace is 2 units a tick, against 15 in the
        // fling above, so the speed must be measured over a longer stretch.
        move % 2 == 0 ? runTicks() : clock::advance(20e-6);
        events().touchMove(mouse -= Vec2{1, 0});
    }
    events().touchUp(mouse);
    runSeconds(1.2f);
    EXPECT_EQ(pages->getRatio(), 0);
}
