/*
 * Drives shots through the controls and the shot driver in a training game, and checks the aim,
 * the spin, the predicted line and the record of what the balls touched. Controls are worked by
 * touches in world coordinates, converted from each control's own space, while the inherited shoot
 * plays a whole shot and returns its GameState. Several tests replace the table's stop callback or
 * cancel a shot, to see what state is left for the next one.
 */
#include <box2d/b2_body.h>

#include "Classes/table/BallThumb.h"
#include "Classes/table/Basket.h"
#include "Classes/table/ForceBar.h"
#include "Classes/table/MsgBoxShotPoint.h"
#include "Classes/table/Player.h"
#include "Classes/table/ShotPointBtn.h"
#include "Classes/table/Tuning.h"
#include "tests/support/PlayTest.h"
#include "tests/support/RunningScene.h"
#include "tests/table/Near.h"

using namespace engine;
using test::runSeconds;
using test::runTicks;

namespace {

constexpr float kRadius = 20.076218f;

/// Training gives the turn back after any shot.
class ShotDriverTest : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        play(GameMode::Training, GameRule::Free);
    }

    /// Between two points of the control's own space.
    static void drag(const Node& control, Vec2 from, Vec2 to) {
        // The finger stays down after the drag, so that a test can read the value before it calls
        // release.
        events().touchDown(control.toWorld(from));
        events().touchMove(control.toWorld(to));
    }
    // The lift is reported at the origin, not where the drag ended, so the result has to come from
    // the moves before it.
    static void release() { events().touchUp({}); }

    SightInfo sight(float angle) const {
        SightInfo info;
        // The angle is passed in, so a line can be asked for without first turning the cue to it.
        driver.getSightInfo(&info, angle);
        return info;
    }
};

}  // namespace

TEST_F(ShotDriverTest, ThePowerBarStrikesOnReleaseUnlessItIsBackAtTheTop) {
    // An upward drag leaves the force at 0, and letting go then must not start a shot.
    drag(*game->forceBar, {40, 200}, {40, 500});
    EXPECT_EQ(driver.force, 0);
    release();
    runSeconds(0.3f);
    EXPECT_TRUE(table->isEnabled());

    drag(*game->forceBar, {40, 400}, {40, 210});
    // A pull of 190 downwards, from 400 to 210, gives a force of 50.
    EXPECT_NEAR(driver.force, 50, 0.01f);
    release();
    EXPECT_FALSE(table->isEnabled() || table->bRunning) << "the controls go off before the cue arrives";
    runSeconds(0.15f);
    EXPECT_TRUE(table->bRunning);
    awaitTurn();
    EXPECT_EQ(driver.force, 0);
}

TEST_F(ShotDriverTest, TheWheelTurnsFinelyAndATapTurnsTheShorterWay) {
    leaveOnly({{0, {496, 246}}});
    driver.setTouchEnabled(true);
    driver.setSightAngle(3);
    const Vec2 wheel = game->tuning->toWorld({40, 100});
    events().touchDown(wheel);
    events().touchMove(wheel + Vec2{0, 150});
    release();
    // The wheel turns one degree for 100 units of travel, so 150 units add 1.5 degrees.
    EXPECT_NEAR(driver.angle, 3 + toRadians(1.5f), 1e-5);

    // The direction -3 is the same as 2 * pi - 3 = 3.283, only 0.257 ahead of the present 3.026.
    // The short way therefore leads up through pi, which the check after 0.1 s catches in passing,
    // and the final angle is not wrapped back to -3.
    test::tapAt(table->ballLayer->toWorld(Vec2{496, 246} + Vec2::fromAngle(-3) * 300));
    runSeconds(0.1f);
    EXPECT_NEAR(driver.angle, kPi, 0.1f);
    runSeconds(0.2f);
    EXPECT_NEAR(driver.angle, 2 * kPi - 3, 1e-4);
}

TEST_F(ShotDriverTest, TheSpinDialogSetsTheSpinForOneShot) {
    tap(game->shotPointBtn->toWorld({41, 41}));
    const auto* dialog = openDialog<MsgBoxShotPoint>();
    ASSERT_NE(dialog, nullptr);
    const Vec2 centre{240.5f, 241};
    // (0.6, -0.8) has length 1, so the tap lands 230 from the centre, which stands for the rim of
    // the ball.
    tap(dialog->dialog->toWorld(centre + Vec2{0.6f, -0.8f} * 230));
    const Vec2 rim = Vec2{0.6f, -0.8f} * toMetres(kRadius);
    EXPECT_TRUE(isNear(driver.shotPoint, rim));

    // This point is about 283 from the centre, beyond the 230 of the rim: the tap closes the
    // dialog and leaves the spin as it was.
    tap(dialog->dialog->toWorld(centre + Vec2{200, 200}));
    EXPECT_TRUE(dialog->bClosed);
    EXPECT_TRUE(isNear(driver.shotPoint, rim));
    shoot(0, 5, {0.6f, -0.8f});
    EXPECT_TRUE(driver.shotPoint.isZero());
}

TEST_F(ShotDriverTest, TheAimingLineForetellsTheFirstContact) {
    leaveOnly({{0, {200, 246}}, {1, {500, 246}}, {2, {700, 246}}});
    // Ball 1 stands in front of the one allowed target, so the line has to report a wrong target.
    Global::gs.shooter->targetBalls = {ball(2)};

    const SightInfo full = sight(0);
    EXPECT_EQ(full.targetBall, ball(1));
    EXPECT_TRUE(full.bWrongTarget);
    // The distance is the way of the cue ball's centre up to the contact: 300 - 39.95 = 260.05.
    EXPECT_NEAR(full.distance, 300 - 2 * kRadius * 0.99489489f, 0.01f);
    // In a full hit the object ball takes the whole length of 50 and the cue ball keeps none.
    EXPECT_NEAR(full.objectLen, 50, 0.01f);
    EXPECT_NEAR(full.cueBallLen, 0, 0.01f);

    const SightInfo bank = sight(-kPi / 4);
    EXPECT_EQ(bank.targetBall, nullptr);
    // With no ball in the way the ghost stops one radius from the lower cushion, and the line goes
    // on mirrored, from -45 to +45 degrees.
    EXPECT_NEAR(bank.ghostPos.y, kRadius, 0.01f);
    EXPECT_TRUE(isNear(bank.cueBallDir * bank.cueBallLen, Vec2::fromAngle(kPi / 4) * 25));

    driver.setSightAngle(0.06f);
    EXPECT_EQ(game->aimThumb->getTextureFile(), ball(1)->textureFile);
    // Taken before the shot, which moves the balls. At 0.06 the line passes 300 * sin(0.06) = 18
    // from the centre of ball 1, so this is a cut and not a full hit.
    const SightInfo cut = sight(0.06f);
    shoot(0.06f, 10);
    EXPECT_TRUE(isNear((ball(1)->position() - Vec2{500, 246}).normalized(), cut.objectDir, 0.01f));
}

TEST_F(ShotDriverTest, TheRecordTellsWhatTheShotTouchedAndPotted) {
    leaveOnly({{0, {496, 300}}, {8, {496, 100}}, {9, {496, 40}}});
    const GameState combination = shoot(-kPi / 2, 12);
    // The cue ball meets the 8, which drives the 9 into the middle pocket: the first ball hit and
    // the potted one differ.
    EXPECT_EQ(combination.firstHitBall, ball(8));
    EXPECT_EQ(combination.pottedBalls, std::vector{ball(9)});
    EXPECT_TRUE(combination.bNinePotted && !combination.bEightPotted && !combination.bCueBallCushionFirst);

    leaveOnly({{0, {200, 246}}});
    const GameState miss = shoot(kPi / 2, 25);
    EXPECT_EQ(miss.firstHitBall, nullptr);
    EXPECT_EQ(miss.cushionCount, 2);
    EXPECT_TRUE(miss.bCueBallCushionFirst && !miss.bPotted);
}

TEST_F(ShotDriverTest, BallsThatAlreadyTouchCountUntilTheyAreMoved) {
    table->ballStopCallback = [&] { driver.cancelShot(); };
    // A step of the world with both balls awake lets it find their contacts.
    const auto freeze = [&] {
        // The centres are 2 * kRadius - 0.1 = 40.05 apart, and ball 1 lies 0.1 further from the
        // cushion than its radius.
        leaveOnly({{0, {300, 3 * kRadius}}, {1, {300, kRadius + 0.1f}}});
        ball(1)->body->SetAwake(true);
        shoot(0, 0.01f);
        // Starts a new record, so that what the preparing shot touched is not counted in the shot
        // under test.
        game->gm->initGameState(false);
    };
    freeze();
    const GameState frozen = shoot(-kPi / 2, 0.05f);
    // The contacts exist before this shot, so no new one begins. They must be counted all the
    // same, for the ball and for the cushion it rests on.
    EXPECT_EQ(frozen.firstHitBall, ball(1));
    EXPECT_EQ(frozen.cushionCount, 1);

    freeze();
    ball(0)->setBallPosition({600, 400});
    ball(1)->setBallPosition({200, 200});
    // Both balls were lifted away, so the old contact must not turn up in this shot.
    EXPECT_EQ(shoot(-kPi / 2, 2).firstHitBall, nullptr);
    const GameState moved = shoot(driver.calcAngleForPos({200, 200}), 10);
    EXPECT_EQ(moved.firstHitBall, ball(1));
    EXPECT_EQ(moved.cushionCount, 0);
}

TEST_F(ShotDriverTest, ACueBallPlacedOnACushionTouchesItOnlyWhenStruckIntoIt) {
    Global::gs.bBreak = false;
    for (const auto& [angle, contacts] : {std::pair{1.0f, 0}, {-1.0f, 1}}) {
        // The spot is corrected to just inside the lower cushion. Angle 1 leads away from it and
        // -1 into it.
        leaveOnly({{0, table->getCorrectSpotPos({200, -50})}});
        EXPECT_EQ(shoot(angle, 4).cushionCount, contacts) << angle;
    }
}

TEST_F(ShotDriverTest, TheStrikeAfterTheSoftestShotIsNotLost) {
    leaveOnly({{0, {200, 246}}});
    shoot(0, 0.05f);
    // Lets a tick pass after the stop before the cue is looked for.
    runTicks();
    EXPECT_TRUE(table->cueBall->cue->isVisible());
    shoot(0, 5);
    EXPECT_GT(ball(0)->position().x, 400);
}

TEST_F(ShotDriverTest, TheCueDoesNotChaseTheBallWhenPlayStopsInMidShot) {
    leaveOnly({{0, {200, 246}}});
    driver.setForce(20);
    driver.shootBall();
    ASSERT_TRUE(runUntil([&] { return table->bRunning; }));
    driver.cancelShot();
    EXPECT_FALSE(table->cueBall->cue->isVisible()) << "the opponent has left";
    driver.setTouchEnabled(false);
    EXPECT_EQ(table->cueBall->tipsMode, CueBall::TipsMode::None) << "the connection has dropped";
}

TEST_F(ShotDriverTest, ATableShownAfterAMatchDoesNotPotIntoThatMatchsGutter) {
    // Holding the gutter keeps it alive after its screen has gone, so a table that still used it
    // would show up in the parent check below.
    const Ptr<Basket> oldGutter = game->basket;
    showScreen(BaseScene::createScene());
    runTicks(2);
    Table* demonstration = Table::create();
    screen->addChild(demonstration);
    demonstration->cueBall->addToBasket();
    EXPECT_EQ(demonstration->cueBall->parent(), demonstration->ballLayer);
}
