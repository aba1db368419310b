/*
 * Tests the computer player `PlayerAIOL` on a real table: how it values and picks shots, how far
 * it errs, where it puts the cue ball and how it works the controls over time. A test calls
 * `start` first, which makes the table and the robot and resets the skill, then lays out balls and
 * calls single steps of the robot. Tests of timed acts also run the clock. Settings pass to the
 * robot through `Global`.
 */
#include "Classes/ai/PlayerAIOL.h"
#include "tests/ai/ComputerTest.h"

using namespace engine;

namespace {

using PlayerAIOLTest = test::ComputerTest<PlayerAIOL>;

TEST_F(PlayerAIOLTest, ValuesAShotByThePersonalitysWeights) {
    start(GameRule::Ball9);
    // Distance is left at its default for all five shots, so only kind, place and cut differ. The
    // factor of a kind covers the whole sum: the combination comes to 0.4 * 160 = 64 and the touch
    // to 0.2 * 44 = 8.8. The fallback has the pocket and cut of the first shot and is still worth
    // just -10.
    layOut({{1, {61.5f, 300}}, {2, {496, 100}}, {9, {900, 492 - 61.5f}}}, {1});
    const auto value = [&](ShotKind kind, BallNum number, int pocket, float cut) {
        GoodShot shot{.cut = cut, .kind = kind, .pocket = pocket, .objectBall = ball(number)};
        robot->clacValue(shot);
        return shot.value;
    };
    // Personality 0 gives 80 for no distance, up to 40 at a corner, 50 at a middle pocket and 30 for a full
    // hit.
    EXPECT_NEAR(value(ShotKind::Direct, 1, 0, -1), 80 + 20 + 30, 0.01);
    EXPECT_NEAR(value(ShotKind::Direct, 2, 1, -0.3f), 80 + 20, 0.01);
    EXPECT_NEAR(value(ShotKind::Combination, 9, 3, -1), 0.4 * (80 + 2 + 30 + 48), 0.01);
    EXPECT_NEAR(value(ShotKind::Touch, 1, GoodShot::kNoPocket, 0.4f), 0.2 * (80 - 36), 0.01);
    EXPECT_EQ(value(ShotKind::Fallback, 1, 0, -1), -10);
}

TEST_F(PlayerAIOLTest, MostlyTakesTheBestShotButNotAlways) {
    start(GameRule::Ball8);
    layOut({{0, {496, 246}}, {1, {900, 420}}, {2, {100, 70}}}, {1, 2});
    std::map<const Ball*, int> picks;
    for (int i = 0; i < 500; ++i) ++picks[robot->aim().objectBall];
    // The better shot should be taken in 70% of the tries, 350 of 500. The standard deviation is
    // about 10, so a margin of 40 rarely fails by chance. Taking the larger count avoids assuming
    // which ball is better.
    EXPECT_NEAR(std::max(picks[ball(1)], picks[ball(2)]), 350, 40);
}

TEST_F(PlayerAIOLTest, CorrectsACushionShotOnlyALittle) {
    start(GameRule::Ball8);
    const auto turnOf = [&](float degrees) {
        const Vec2 origin{496, 246};
        const Vec2 direction = Vec2::fromAngle(toRadians(degrees));
        GoodShot shot{
            .aimPoint = toMetres(origin + direction * 500), .kind = ShotKind::Cushion, .cueBallPos = origin};
        robot->reviseReflect(&shot);
        // The signed turn, in radians, from the planned direction to the corrected one. The 500
        // pixels set only the length of the aim.
        return direction.angleTo(toPixels(shot.aimPoint) - origin);
    };
    // Directions along an axis stay as they are, and two directions that mirror each other turn by
    // opposite amounts.
    for (const float square : {0.0f, 90.0f, 180.0f, -90.0f}) EXPECT_NEAR(turnOf(square), 0, 1e-4) << square;
    EXPECT_NEAR(turnOf(-45), 0.015, 1e-4);
    EXPECT_NEAR(turnOf(-135), -0.015, 1e-4);
}

TEST_F(PlayerAIOLTest, ErrsLessInAHarderRoomAndKeepsToItsBall) {
    start(GameRule::Ball8);
    layOut({{0, {300, 246}}, {1, {850, 400}}}, {1});
    const GoodShot planned = robot->aim();
    const auto worstSlip = [&](int difficulty) {
        Global::opponentInfo.difficulty.set(difficulty);
        float worst = 0;
        for (int i = 0; i < 200; ++i) {
            // A fresh copy each time, so that the errors do not add up.
            GoodShot shot = planned;
            robot->makeNoise(&shot);
            worst = std::max(worst, toPixels(shot.aimPoint.distanceTo(planned.aimPoint)));
            // However far the aim slips, the path must still meet the target.
            EXPECT_TRUE(robot->isCollision(shot.cueBallPos, toPixels(shot.aimPoint), ball(1)));
        }
        return worst;
    };
    const float easiest = worstSlip(0);
    EXPECT_GT(easiest, 2);
    // The slip shrinks in proportion: difficulty 70 leaves 1 - 0.7 = 0.3 of it, and 100 leaves
    // none.
    EXPECT_NEAR(worstSlip(70), 0.3 * easiest, 0.1);
    EXPECT_NEAR(worstSlip(100), 0, 0.001);
}

TEST_F(PlayerAIOLTest, BreaksFromAFreeSpotInTheD) {
    start(GameRule::Snooker);
    Global::gs.bBreak = true;
    Global::opponentInfo.aiSkill.set(6);
    robot->targetBalls = {ball(1)};
    const ShotMath::HalfDisc d = ShotMath::snookerD();
    for (int i = 0; i < 300; ++i) {
        const Vec2 spot = robot->openBall().cueBallPos;
        ASSERT_LE(spot.distanceTo(d.centre), d.radius + 0.01f);
        // An assertion ends the test at the first bad spot instead of reporting up to 300. The
        // spot is in pixels, but `isOverlap` takes metres.
        ASSERT_FALSE(robot->isOverlap(toMetres(spot))) << spot.x << ", " << spot.y;
    }
}

TEST_F(PlayerAIOLTest, BallInHandIsSearchedWithoutMovingTheBall) {
    start(GameRule::Ball8);
    robot->targetBalls = {ball(1), ball(2), ball(3)};
    for (int i = 0; i < 50; ++i) {
        scatter();
        const Vec2 before = table->cueBall->position();
        const GoodShot shot = robot->placeMainBallFor89();
        // The answer carries the chosen spot in `cueBallPos`; the ball on the table must be
        // exactly where it was.
        EXPECT_EQ(table->cueBall->position(), before);
        EXPECT_FALSE(robot->isOverlap(toMetres(shot.cueBallPos)));
    }
}

TEST_F(PlayerAIOLTest, SnookerPlaysFromWhereItLiesWhenNoSpotHasAShot) {
    start(GameRule::Snooker);
    layOut({{0, {180, 250}}, {7, {900, 450}}}, {7});
    EXPECT_EQ(robot->placeMainBallByBrute().objectBall, ball(7));

    // Ball 7 is still the target but is no longer laid out, so no spot can offer a shot and the
    // cue ball's own place is expected.
    layOut({{0, {180, 250}}}, {7});
    EXPECT_EQ(robot->placeMainBallByBrute().cueBallPos, Vec2(180, 250));
}

TEST_F(PlayerAIOLTest, TheActWorksTheControlsAndEndsOnTheShot) {
    start(GameRule::Ball8);
    layOut({{0, {200, 100}}, {1, {880, 400}}}, {1});
    Global::gs.bBallInHand = true;
    const GoodShot shot{
        .aimPoint = toMetres(Vec2{600, 400}), .force = 40, .shotPoint = {0, -0.5f}, .cueBallPos = {500, 300}};
    bool done = false;
    robot->simulate(
        shot, [&] { done = true; }, 0);

    int ticks = 0;
    // Waits for the force to reach its exact value, with a limit on the ticks so that a failure
    // cannot hang the test. By then the ball, the angle and the shot point must already be set.
    for (; driver.force != shot.force && ticks < 3000; ++ticks) test::runTicks();
    EXPECT_GT(ticks, 180);
    EXPECT_FALSE(robot->bAttackFinished);
    EXPECT_EQ(table->cueBall->position(), shot.cueBallPos);
    // The angle is taken from the new place of the cue ball: from (500, 300) to (600, 400) is 45
    // degrees. From the old place, (200, 100), it would be about 37.
    EXPECT_NEAR(driver.angle, kPi / 4, 1e-5);
    EXPECT_LT(driver.shotPoint.y, 0);
    test::runSeconds(3);
    EXPECT_TRUE(robot->bAttackFinished);
    EXPECT_TRUE(done);
}

TEST_F(PlayerAIOLTest, ASingleControlEndsExactlyOnItsValue) {
    using Control = PlayerAIOL::Control;
    start(GameRule::Ball8);
    // The four controls run side by side for 2 seconds, and the clock stops just after that. Angle
    // and force travel in the x of the vector.
    robot->simulate(2, Control::CueBall, {300, 120});
    robot->simulate(2, Control::ShotPoint, {0, -0.5f});
    robot->simulate(2, Control::SightAngle, {1, 0});
    robot->simulate(2, Control::Force, {40, 0});
    test::runSeconds(2.1f);
    EXPECT_EQ(table->cueBall->position(), Vec2(300, 120));
    // The shot point is given in ball radii and reaches the driver as a length.
    EXPECT_EQ(driver.shotPoint, Vec2(0, -0.5f * ShotMath::trueRadius()));
    EXPECT_EQ(driver.angle, 1);
    EXPECT_EQ(driver.force, 40);
}

TEST_F(PlayerAIOLTest, AnActThatIsOverShootsAtOnceAndAStoppedOneNever) {
    start(GameRule::Ball8);
    layOut({{0, {600, 300}}, {1, {880, 400}}}, {1});
    const GoodShot shot = robot->aim();
    robot->simulate(shot, {}, 0);
    test::runSeconds(1);
    robot->stop();
    test::runSeconds(40);
    EXPECT_EQ(table->cueBall->position(), Vec2(600, 300));

    // A start at 100 lies beyond the end of the act, so the shot falls within 0.2 seconds.
    robot->simulate(shot, {}, 100);
    test::runSeconds(0.2f);
    EXPECT_TRUE(table->bRunning);
}

}  // namespace
