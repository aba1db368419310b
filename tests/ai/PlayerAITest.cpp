/*
 * Tests the computer player `PlayerAI`: the shots it plans, the force and error it gives them, its
 * last resorts and its placing of the cue ball. `start` must come first in a test, as it makes the
 * table and the robot; `layOut` then sets the balls and the targets. Some tests look at the
 * planned `GoodShot` alone, while others play it with `seeThrough` and read the result from
 * `Global::gs`.
 */
#include <algorithm>

#include "engine/render/Shapes.h"
#include "tests/ai/ComputerTest.h"

using namespace engine;

namespace {

using PlayerAITest = test::ComputerTest<PlayerAI>;

TEST_F(PlayerAITest, TheShotItChoosesWorksOnTheTable) {
    start(GameRule::Ball9);
    // Each layout should lead to one kind of shot. In the last, ball 2 at x = 345 stands on the
    // straight line from the cue ball at 300 to ball 1 at 600, so a cushion is needed.
    const struct {
        const char* name;
        Layout layout;
        ShotKind kind;
        BallNum potted;  // 0 for a safety.
    } cases[] = {
        {"cut into a corner", {{0, {600, 300}}, {1, {880, 400}}}, ShotKind::Direct, 1},
        {"into a middle pocket", {{0, {470, 300}}, {1, {496, 110}}}, ShotKind::Direct, 1},
        {"through a ball in the jaws",
         {{0, {700, 200}}, {1, {830, 330}}, {9, {945, 445}}},
         ShotKind::Combination,
         9},
        {"half hidden",
         {{0, {100, 246}}, {2, {800, 212}}, {1, {971, 246}}, {3, {971, 290}}, {4, {971, 202}}},
         ShotKind::Touch,
         0},
        {"snookered", {{0, {300, 246}}, {2, {345, 246}}, {1, {600, 246}}}, ShotKind::Cushion, 0},
    };
    for (const auto& [name, layout, kind, potted] : cases) {
        SCOPED_TRACE(name);
        layOut(layout, {1});
        const GoodShot shot = robot->planShot();
        EXPECT_EQ(shot.kind, kind);
        seeThrough(shot);
        EXPECT_EQ(Global::gs.firstHitBall, ball(1));
        // Zero is also the number of the cue ball, so it must be ruled out before `ball` is asked.
        EXPECT_TRUE(potted == 0 || !ball(potted)->bOnTable);
    }
}

TEST_F(PlayerAITest, ChainsThreeBallsWhenTwoAreNotEnough) {
    start(GameRule::Ball9);
    // All four balls lie on the line x - y = 500, so every hit is full and the cut, a cosine, is
    // expected near -1. Ball 2 is the link between the first ball and the last.
    layOut({{0, {600, 100}}, {1, {700, 200}}, {2, {820, 320}}, {9, {940, 440}}}, {1});
    const GoodShot shot = robot->combination3();
    EXPECT_EQ(shot.firstBall, ball(1));
    EXPECT_EQ(shot.objectBall, ball(9));
    EXPECT_EQ(shot.pocket, 3);
    EXPECT_NEAR(shot.cut, -1, 0.02);
}

TEST_F(PlayerAITest, ATouchingTargetIsPlayedForwards) {
    start(GameRule::Ball8);
    layOut({{0, {400, 246}}, {1, {361, 246}}}, {1});
    const float cueBallX = table->cueBall->getBodyPosition().x;
    // The target lies to the left of the cue ball, so playing towards it means aiming at a smaller
    // x.
    EXPECT_LT(robot->touch().aimPoint.x, cueBallX);
    const GoodShot mirrored = robot->reflectToTouch();
    ASSERT_EQ(mirrored.kind, ShotKind::Cushion);
    EXPECT_LT(mirrored.aimPoint.x, cueBallX);
}

TEST_F(PlayerAITest, ForceFollowsCutAndDistance) {
    start(GameRule::Ball8);
    // The force jumps between cuts of -0.701 and -0.7, from 40.667 to 94, and the pairs pin down
    // both sides. The shot point follows from the force: 100 gives -0.15 - 0.1 = -0.25.
    const std::pair<float, float> forceByCut[] = {
        {-1, 100}, {-0.99f, 40.667f}, {-0.701f, 40.667f}, {-0.7f, 94}, {-0.29f, 100}};
    for (const auto& [cut, force] : forceByCut) {
        GoodShot shot{.aimPoint = table->cueBall->getBodyPosition() + Vec2{toMetres(500), 0},
                      .cut = cut,
                      .distance = 10};
        robot->makeForceAndShotPoint(&shot);
        EXPECT_NEAR(shot.force, force, 0.01) << cut;
        EXPECT_NEAR(shot.shotPoint.y, -15 / force - 0.1f, 0.001) << cut;
    }
}

TEST_F(PlayerAITest, TheDifficultySetsTheAimingError) {
    start(GameRule::Ball8);
    const Vec2 origin = table->cueBall->getBodyPosition();
    for (const auto& [level, degrees] :
         {std::pair{AILevel::Easy, 0.3f}, {AILevel::Medium, 0.15f}, {AILevel::Hard, 0}}) {
        Global::aiLevel = level;
        float worst = 0;
        for (int i = 0; i < 300; ++i) {
            // The planned aim runs along the x axis, so the angle of the changed aim is itself the
            // error. The largest of 300 errors should come close to the limit of the level.
            GoodShot shot{.aimPoint = origin + Vec2{10, 0}};
            robot->makeNoise(&shot);
            worst = std::max(worst, std::abs(toDegrees((shot.aimPoint - origin).angle())));
        }
        EXPECT_NEAR(worst, degrees, 0.01);
    }
}

TEST_F(PlayerAITest, TriesTheFullestHitFirst) {
    start(GameRule::Ball8);
    std::array<double, 4> turns{};
    robot->sortArray(-3, 3, turns.data(), 4);
    // Four even steps from -3 to 3 are -3, -1, 1 and 3. The smallest turns come first, and of two
    // equal ones the negative leads.
    EXPECT_EQ(turns, (std::array<double, 4>{-1, 1, -3, 3}));
}

TEST_F(PlayerAITest, TheLastResortsStillGiveAShot) {
    start(GameRule::Ball8);
    // The target is not laid out, so no real shot exists.
    layOut({{0, {200, 200}}}, {1});
    EXPECT_EQ(robot->aim().kind, ShotKind::Fallback);

    GoodShot surrender = robot->killSelf();
    EXPECT_EQ(surrender.pocket, 0);
    surrender.force = 30;
    seeThrough(surrender);
    EXPECT_TRUE(Global::gs.bCueBallPotted);
}

TEST_F(PlayerAITest, ClearingAbandonsTheTurn) {
    start(GameRule::Ball8);
    // The round without `clear` proves that a shot would have begun in this time. It comes second
    // because it leaves the balls rolling.
    for (const bool cleared : {true, false}) {
        layOut({{0, {600, 300}}, {1, {880, 400}}}, {1});
        robot->attack();
        test::runSeconds(0.3f);
        if (cleared) robot->clear();
        test::runSeconds(0.5f);
        EXPECT_EQ(table->bRunning, !cleared);
    }
}

TEST_F(PlayerAITest, BallInHandLinesUpAPotClearOfOtherBalls) {
    start(GameRule::Ball8);
    // The spots 2.1 and 3.1 radii above ball 1 are free; ball 2 reaches only between them, ball 3 ends the
    // stretch.
    const float r = Global::poolConfig.ballRadius;
    // With distances in radii, ball 2 stands 1.97 to the side, so it blocks heights within sqrt(4
    // - 1.97²) = 0.35 of 2.587, about 2.24 to 2.93. Ball 3 blocks everything above 3.5. The nearer
    // free spot, 2.1, is the one expected.
    layOut(
        {{0, {100, 100}}, {1, {496, 60}}, {2, {496 + 1.97f * r, 60 + 2.587f * r}}, {3, {496, 60 + 5.5f * r}}},
        {1});
    const Vec2 spot = robot->getMainBallPlacePos();
    EXPECT_NEAR(spot.x, 496, 0.01);
    EXPECT_NEAR(spot.y, 60 + 2.1f * toPixels(ShotMath::searchRadius()), 0.01);
    EXPECT_FALSE(robot->isOverlap(toMetres(spot)));
}

TEST_F(PlayerAITest, SnookerPlacesInTheDOrGivesUp) {
    start(GameRule::Snooker);
    const ShotMath::HalfDisc d = ShotMath::snookerD();
    robot->targetBalls = {ball(1)};
    for (int i = 0; i < 20; ++i) {
        scatter();
        robot->placeMainBall();
        const Vec2 spot = table->cueBall->position();
        // Together with the distance below, this describes the half disc, which lies to the left
        // of its centre.
        EXPECT_LE(spot.x, d.centre.x);
        EXPECT_LE(spot.distanceTo(d.centre), d.radius + 0.01f);
        EXPECT_FALSE(robot->isOverlap(toMetres(spot)));
    }

    int filled = 0;
    for (Ball* any : table->balls) {
        if (any == table->cueBall) continue;
        // Fills the D with columns of seven, 30 pixels apart. The ball with `filled` = 8 goes to x
        // = -15 - 30 = -45 and y = 30 * (1 - 3) = -60 from the centre.
        any->setBallPosition(d.centre + Vec2{-15 - 30.0f * (filled / 7), 30.0f * (filled % 7 - 3)});
        ++filled;
    }
    // A zero vector is the answer when no spot is free.
    EXPECT_EQ(robot->getMainBallPlacePos(), Vec2{});
}

TEST_F(PlayerAITest, DrawsItsCandidatesAfresh) {
    start(GameRule::Ball8);
    // Even default shots add one child each. The call without shots must remove both these and the
    // node's own shapes.
    robot->drawGoodShot(std::vector<GoodShot>(3));
    EXPECT_EQ(robot->getDrawNode()->children().size(), 3U);
    robot->drawGoodShot();
    EXPECT_TRUE(robot->getDrawNode()->isEmpty());
    EXPECT_TRUE(robot->getDrawNode()->children().empty());
}

}  // namespace
