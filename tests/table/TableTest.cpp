/*
 * Checks the table and its physics without a match: where balls come to rest, how spin, pockets
 * and rolling look, where a ball in hand may lie, and how touches are told apart. The fixture puts
 * a table on the screen; its shoot strikes the cue ball and ticks until the balls stop, while its
 * drag sends touches in ball-layer coordinates. Resting places are compared with measured numbers,
 * so a change to the physics or to the cue ball's start at (248, 246) shows up here.
 */
#include <box2d/b2_body.h>

#include <algorithm>

#include "Classes/state/Global.h"
#include "Classes/table/BallThumbSprite.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Table.h"
#include "engine/core/Random.h"
#include "tests/support/RunningScene.h"
#include "tests/support/Screen.h"
#include "tests/support/UiTest.h"
#include "tests/table/Near.h"

using namespace engine;
using test::runSeconds;
using test::runTicks;

namespace {

/// A table on its own, without a match.
class TableTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setUpTable(GameRule::Ball8);
    }

    void setUpTable(GameRule rule) {
        if (table) table->removeFromParent();
        // The rule is set before the radius is read and the table is made, so that both belong to
        // it. Calling this again replaces the table and the cue ball, so earlier pointers to balls
        // must not be used afterwards.
        Global::setGameRule(rule);
        radius = Global::poolConfig.ballRadius;
        table = Table::create();
        screen->addChild(table);
        cueBall = table->cueBall;
    }

    /// Returns how many ticks the balls ran. The spin is a point of the unit disc.
    int shoot(float force, float angle, Vec2 spin = {}) {
        // A spin of length 1 is scaled to the ball's radius in metres, so {0, 1} strikes at the
        // very top.
        table->shootBall(force, angle, spin * toMetres(radius));
        int ticks = 0;
        // The limit of 2000 ticks keeps a shot that does not come to rest from hanging the test.
        for (; table->bRunning && ticks < 2000; ++ticks) runTicks();
        return ticks;
    }

    Vec2 onScreen(Vec2 position) const { return table->ballLayer->toWorld(position); }

    void drag(Vec2 from, Vec2 to) const {
        events().touchDown(onScreen(from));
        events().touchMove(onScreen(to));
        events().touchUp(onScreen(to));
    }

    Table* table = nullptr;
    CueBall* cueBall = nullptr;
    float radius = 0;
};

}  // namespace

TEST_F(TableTest, ALoneBallRunsItsMeasuredDistanceAndStopsTheShotOnce) {
    int stops = 0;
    table->ballStopCallback = [&] { ++stops; };
    shoot(10, 0);
    EXPECT_TRUE(isNear(cueBall->position(), {700.6f, 246}, 0.1f));
    // Another second after the stop gives a repeated callback time to show itself.
    runSeconds(1);
    EXPECT_EQ(stops, 1);

    table->reset();
    shoot(30, 0);
    // Three times the force ends nearer to the start, because the ball comes back off the cushion.
    EXPECT_TRUE(isNear(cueBall->position(), {393.7f, 246}, 0.1f));
}

TEST_F(TableTest, TopSpinFollowsBackSpinDrawsAndSideSpinBendsTheRebound) {
    Ball* object = table->addBall(1, {400, 246});
    // Against the plain ball's 377.4, full top spin carries the cue ball 67.7 further and full
    // back spin leaves it 10.5 shorter.
    for (const auto& [spin, restsAt] : {std::pair{0.0f, 377.4f}, {1.0f, 445.1f}, {-1.0f, 366.9f}}) {
        table->reset();
        shoot(12, 0, {0, spin});
        EXPECT_NEAR(cueBall->position().x, restsAt, 0.1f) << spin;
    }

    table->reset();
    // Clears the lane, so that the cue ball reaches the far cushion and the side spin can act on
    // the rebound.
    object->hide();
    shoot(22, 0, {1, 0});
    EXPECT_LT(cueBall->position().y, 200) << "right-hand side sends the ball to the player's right";
}

TEST_F(TableTest, SeededBreaksEndAndLoseNoBall) {
    random::seed(6);
    // The number runs on across the rows of 1 to 5 balls, which gives the balls 1 to 15 in a
    // triangle.
    for (int row = 0, number = 1; row < 5; ++row) {
        for (int i = 0; i <= row; ++i)
            table->addBall(number++, {694 + row * 35.0f, 246 + (i - row / 2.0f) * 40.5f});
    }
    int pots = 0;
    table->physics.setBallPottedCallback([&](Ball*) { ++pots; });
    // The cloth is 992 by 492; the margin of 10 on each side takes in balls that rest in the mouth
    // of a pocket.
    const Rect clothAndJaws{-10, -10, 1012, 512};
    for (int attempt = 0; attempt < 12; ++attempt) {
        table->reset();
        pots = 0;
        // The angle and side are drawn before the call, since C++ leaves the order of evaluating
        // arguments open. This way a seed gives the same breaks with any compiler.
        const float angle = random::between(-0.06f, 0.06f);
        const float side = random::between(-0.7f, 0.7f);
        EXPECT_LT(shoot(kMaxForce, angle, {side, random::between(-0.7f, 0.7f)}), 700);
        const auto onCloth = [&](Ball* ball) {
            return ball->bOnTable && clothAndJaws.contains(ball->position());
        };
        // The 15 balls and the cue ball have to be either on the cloth or potted. A ball that flew
        // off or got stuck outside makes the sum fall short of 16.
        EXPECT_EQ(std::ranges::count_if(table->balls, onCloth) + pots, 16) << attempt;
    }
}

TEST_F(TableTest, APottedBallSinksUnderThePictureAndAResetCallsItBack) {
    cueBall->setBallPosition({496, 60});
    table->shootBall(8, -kPi / 2, {});
    // Stops in the middle of the sinking: the ball still counts as on the table but is already
    // drawn below the table's picture.
    runSeconds(0.45f);
    EXPECT_TRUE(cueBall->bOnTable);
    EXPECT_LT(cueBall->zOrder(), table->tableImage->zOrder());

    table->reset();
    // Long enough for a sinking that the reset had failed to stop to take the ball off after all.
    runSeconds(1);
    EXPECT_TRUE(cueBall->bOnTable && cueBall->isVisible() && cueBall->shadow->isVisible());
    EXPECT_GT(cueBall->zOrder(), table->tableImage->zOrder());

    cueBall->setBallPosition({496, 60});
    shoot(8, -kPi / 2);
    EXPECT_FALSE(cueBall->bOnTable);
}

TEST_F(TableTest, TheNumberOnABallRollsTheWayThatTheBallMoves) {
    // The eight is black but for the disc of its number, which starts on top.
    const auto showsDisc = [&](const Node& ball, Vec2 side) {
        // Samples one pixel at 0.8 of the radius from the centre; a green value above 90 tells the
        // light disc from the black.
        return test::colorAt(test::snapshot(), onScreen(ball.position() + side * 0.8f * radius)).g > 90;
    };
    for (const Vec2 direction : {Vec2{1, 0}, Vec2{0, 1}}) {
        Ball* eight = Ball::create(kEightBallNum, radius, {447, 220}, &table->physics);
        table->ballLayer->addChild(eight);
        // The ball is made by hand, so it has to be entered in the list of balls as well as in the
        // layer.
        table->balls.push_back(eight);
        eight->body->SetLinearVelocity({direction.x * 0.36f, direction.y * 0.36f});
        // A strike of force 0 leaves the cue ball alone and runs the table until the eight has
        // rolled out.
        shoot(0, 0);
        EXPECT_TRUE(showsDisc(*eight, direction));
        EXPECT_FALSE(showsDisc(*eight, -direction));
        eight->hide();
    }

    auto* thumb = BallThumbSprite::create("local/ball/kelto_ball_pool_08.png", radius);
    // Brings the thumb to a ball's diameter, because showsDisc measures its sample point in radii.
    thumb->setScale(2 * radius / thumb->size().width);
    thumb->setPosition({600, 300});
    thumb->setRotation3D({-35, 0, 0});
    table->ballLayer->addChild(thumb, 20);
    EXPECT_TRUE(showsDisc(*thumb, {-1, 0}));
    EXPECT_FALSE(showsDisc(*thumb, {0, 1}));
}

TEST_F(TableTest, TheDebugViewOutlinesTheCushionOnTheEdgeOfTheCloth) {
    table->drawPhysicsWorld();
    EXPECT_EQ(test::colorAt(test::snapshot(), onScreen({0, 246})), (Color{255, 0, 255}));
}

TEST_F(TableTest, AGhostBallCollidesOnlyOnceItIsReal) {
    Ball* ball = table->addBall(1, {400, 246});
    ball->hide();
    ball->setVirtual({400, 246});
    shoot(10, 0);
    // The same resting place as that of a lone ball, so the ghost did not slow it at all.
    EXPECT_NEAR(cueBall->position().x, 700.6f, 0.1f);

    ball->quitUnreal({600, 246});
    // The cue ball now lies near 700, so the shot goes back to the left, towards the ball at 600.
    shoot(10, kPi);
    EXPECT_LT(ball->position().x, 400);
}

TEST_F(TableTest, KeepsABallInHandWhereTheRuleAllows) {
    // The spot is kept a radius plus 0.2 inside the cloth, on both axes here.
    EXPECT_TRUE(isNear(table->getCorrectSpotPos({2000, -5}), {992 - radius - 0.2f, radius + 0.2f}));
    Global::gs.bBreak = true;
    // For the break the ball must also stay behind x = 248, while y is limited as before.
    EXPECT_TRUE(isNear(table->getCorrectSpotPos({600, 600}), {248, 492 - radius - 0.2f}));

    setUpTable(GameRule::Snooker);
    // The snooker area is a half disc left of x = 210.63, with its centre at y = 266 and a radius
    // of 83.452. The far spot goes to its upper corner; (180, 250) is about 35 from the centre and
    // stays.
    EXPECT_TRUE(isNear(table->getCorrectSpotPos({900, 500}), {210.63f, 266 + 83.452f}));
    EXPECT_TRUE(isNear(table->getCorrectSpotPos({180, 250}), {180, 250}));
}

TEST_F(TableTest, ABallDroppedOnAnotherMovesToItsLeftOrElseToItsRight) {
    table->addBall(1, {400, 246});
    table->addBall(2, {30, 100});
    events().touchDown(onScreen({248, 246}));
    events().touchMove(onScreen({399, 246}));
    EXPECT_EQ(cueBall->tipsMode, CueBall::TipsMode::Forbidden);
    // Disabling the ball in mid-drag drops it, with no lift of the finger.
    cueBall->setEnabled(false);
    // The step of two radii starts from the place of the drop, 399, not from the centre of ball 1
    // at 400.
    EXPECT_TRUE(isNear(cueBall->position(), {399 - 2 * radius, 246}));
    EXPECT_FALSE(cueBall->bDragging);

    table->setBallPosNoOverlap(cueBall, {31, 100});
    // So near the left edge there is no room two radii to the left, so the ball goes to the right.
    EXPECT_TRUE(isNear(cueBall->position(), {31 + 2 * radius, 100}));
}

TEST_F(TableTest, TellsTapsFromDragsAndLeavesNearTouchesToTheCueBall) {
    std::optional<float> tapped;
    std::optional<float> dragged;
    table->tapAngleCallback = [&](float angle) { tapped = angle; };
    table->dragAngleCallback = [&](float turn) { dragged = turn; };

    drag({448, 246}, {448, 265});
    // A move of 19 still counts as a tap and gives the angle from the cue ball, 200 away, to the
    // finger. The move of 21 below is a drag and gives the turn instead.
    EXPECT_NEAR(tapped.value_or(0), std::atan2(19, 200), 1e-4);
    EXPECT_FALSE(dragged);

    // Emptied so that the check after the last drag sees new taps and not this one.
    tapped.reset();
    drag({448, 246}, {448, 267});
    EXPECT_NEAR(dragged.value_or(0), std::atan2(21, 200), 1e-4);
    drag({248 + 134, 246}, {248 + 134, 250});
    EXPECT_FALSE(tapped);
    // A touch 134 from its centre still takes hold of the cue ball. It moves by the finger's 4
    // units and does not jump to the finger.
    EXPECT_TRUE(isNear(cueBall->position(), {248, 250}));
}
