/*
 * Covers the modes without a regular opponent: training, which puts potted balls back, endless
 * play, which runs until a mistake, and the tutorial, which guides one shot. Shots are mostly
 * reported straight to the manager, while the tutorial also aims and strokes through the driver
 * because its hints depend on the angle. The tests then compare the balls on the table, the texts
 * on the screen and the saved records.
 */
#include "Classes/dialogs/rewards/IntroMsgBox.h"
#include "Classes/rules/GMEndless.h"
#include "Classes/rules/GMHelp.h"
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/PlayerHuman.h"
#include "Classes/table/Table.h"
#include "tests/support/GameTest.h"

using namespace engine;
using test::runSeconds;
using Numbers = std::vector<BallNum>;

namespace {

class PracticeModesTest : public test::GameTest {
protected:
    // Potted balls are skipped, since their positions do not matter. Passing the ball itself keeps
    // it from being found to overlap with its own place.
    bool allBallsLieFree() const {
        for (const Ball* each : table->balls) {
            if (each->bOnTable && table->isOverlap(each->getBodyPosition(), each)) return false;
        }
        return true;
    }
};

constexpr char kAimingTips[] = "Adjust [arc] to make aiming line overlap with translucent line.";
constexpr char kStrokeTips[] = "After aiming, pull the cue to stroke! Have a try.";

}  // namespace

TEST_F(PracticeModesTest, TrainingBringsTheEarliestPotsBackOnceSevenAreOff) {
    start(GameMode::Training);
    const auto& training = dynamic_cast<GMTraining&>(*gm);
    EXPECT_TRUE(allBallsLieFree());
    // Six numbered balls go down, one short of the seven that bring any back. The cue ball falls
    // too but returns at once.
    report({4, {4, 0, 2, 9, 10, 11, 12}});
    EXPECT_TRUE(training.virtualBalls.empty() && ball(0)->bOnTable);

    report({1, {1}});
    // The seventh pot picks the two that fell first, in the order they fell. They are just
    // announced for now and come back after the next shot.
    EXPECT_EQ(numbersOf(training.virtualBalls), (Numbers{4, 2}));
    EXPECT_FALSE(ball(4)->bOnTable);
    const Vec2 kept = ball(2)->position();
    // Covers the place meant for the 4, so it has to move aside, while the 2 can return exactly
    // where it was announced.
    ball(3)->setBallPosition(ball(4)->position());

    report({});
    EXPECT_TRUE(ball(4)->bOnTable && ball(2)->bOnTable && allBallsLieFree());
    EXPECT_EQ(ball(2)->position(), kept);
    // Seven balls off and two back leave ten numbered balls and the cue ball.
    EXPECT_EQ(training.onTableBalls.size(), 11u);
}

TEST_F(PracticeModesTest, EndlessPlayShowsItsRulesForAMomentTheFirstTimeOnly) {
    Global::gMode = GameMode::Endless;
    // The second pass opens a new scene, so what was shown must be remembered outside it.
    for (const bool firstTime : {true, false}) {
        showScreen(GameScene::createScene());
        runSeconds(0.5f);
        EXPECT_EQ(openDialog<IntroMsgBox>() != nullptr, firstTime);
        runSeconds(4.5f);
        EXPECT_TRUE(Global::gs.shooter && !openDialog<IntroMsgBox>());
    }
}

TEST_F(PracticeModesTest, AnEndlessRunLastsUntilAMissOrAScratchAndKeepsItsRecords) {
    const GameSaveData& saved = Global::gameSaveData;
    start(GameMode::Endless);
    // A miss with nothing potted ends the run without a win.
    report({1});
    EXPECT_FALSE(gm->bGameRunning || _bWin);

    for (const bool newRecord : {true, false}) {
        start(GameMode::Endless);
        for (BallNum number = 1; number <= 5; ++number) report({number, {number}});
        EXPECT_TRUE(showsText("COMBO  5"));
        runSeconds(4);
        // The scratch ends the run and its ball does not count, so the record stays at five.
        report({6, {6, 0}});
        runSeconds(kSettleSeconds);
        EXPECT_TRUE(_bWin);
        EXPECT_EQ(dynamic_cast<PlayerHuman&>(person()).star, 1);
        // The second run only equals the first, and an equal score is no new record.
        EXPECT_EQ(findVisible("win_record_tips") != nullptr, newRecord);
    }
    EXPECT_EQ(saved.endlessBestScore, 5);
    // Five pots in a row bring 100, 110, 120, 130 and 140.
    EXPECT_EQ(saved.endlessTopScore, 600);
}

TEST_F(PracticeModesTest, TheTutorialSnapsOntoAGuideThatPotsTheBall) {
    start(GameMode::Tutorial);
    const auto& lesson = dynamic_cast<GMHelp&>(*gm);
    EXPECT_FLOAT_EQ(driver.angle, lesson.targetAngle - 0.6f);
    EXPECT_TRUE(showsText(kAimingTips));

    // A shot off the guide does not end the lesson; the aiming hint returns for another try.
    shoot(driver.angle, 15);
    ASSERT_TRUE(gm->bGameRunning);
    EXPECT_TRUE(showsText(kAimingTips));

    // An angle 0.04 away is near enough to snap, so the next check can ask for exact equality.
    driver.setSightAngle(lesson.targetAngle + 0.04f);
    EXPECT_EQ(driver.angle, lesson.targetAngle);
    EXPECT_TRUE(showsText(kStrokeTips));
    shoot(driver.angle, 60);
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText("Congrats, you are an eligible player now!"));
}

TEST_F(PracticeModesTest, TheTutorialMovesACueBallThatHasNoFairShot) {
    start(GameMode::Tutorial);
    // One place is deep in a corner and the other right beside the target ball.
    for (const Vec2 hopeless : {Vec2{24, 24}, ball(1)->position() + Vec2{42, 20}}) {
        ball(0)->setBallPosition(hopeless);
        report({});
        const float guide = dynamic_cast<GMHelp&>(*gm).targetAngle;
        // Both vectors have length one, so a product above 0.5 means the guide points less than 60
        // degrees away from the ball.
        EXPECT_GT(Vec2::fromAngle(guide).dot((ball(1)->position() - ball(0)->position()).normalized()), 0.5f);
        EXPECT_GT(ball(0)->position().length(), 70);
    }
}
