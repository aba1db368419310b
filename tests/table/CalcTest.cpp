/*
 * Checks the table's geometry and the collision and aiming maths with figures that can be worked
 * out by hand. Apart from the table's outline, which follows the game rule held in global state,
 * each call works on the arguments it is given.
 */
#include <gtest/gtest.h>

#include "Classes/state/Global.h"
#include "Classes/table/Calc.h"
#include "tests/table/Near.h"

using engine::kPi;
using engine::Vec2;

TEST(Calc, BuildsTheCushionRoundABoxBehindEveryMouth) {
    Calc::CushionVertices vertices;
    Calc::PocketCentres centres;
    Calc::createTable(vertices, centres);
    // The first four vertices go round a corner mouth and the next four round a middle one, which
    // is centred on x = 496.
    const Vec2 expected[] = {{0, 44.638f},  {-49.896f, -5.258f}, {-5.258f, -49.896f}, {44.638f, 0},
                             {461.982f, 0}, {461.982f, -45},     {530.018f, -45},     {530.018f, 0}};
    for (int i = 0; i < std::ssize(expected); ++i) {
        EXPECT_TRUE(isNear(vertices[i], expected[i])) << i;
        // The second half of the outline is the first turned half round the table's centre: {0,
        // 44.638} becomes {992, 447.362}.
        EXPECT_TRUE(isNear(vertices[i + 12], Vec2{992, 492} - expected[i])) << i;
    }
    EXPECT_TRUE(isNear(centres[0], {-15.556f, -15.556f}));
    EXPECT_TRUE(isNear(centres[4], {496, 526}));

    Global::setGameRule(GameRule::Snooker);
    Calc::createTable(vertices, centres);
    EXPECT_TRUE(isNear(centres[1], {510, -32}));
    EXPECT_TRUE(isNear(vertices[5], {485.423f, -43}));
}

TEST(Calc, SweepsACircleOnlyAgainstWhatLiesAhead) {
    // The radii 2 and 3 touch when the centres are 5 apart. For {10, 3} the circle stops sqrt(25 -
    // 9) = 4 short of x = 10, so at 6. An overlap ahead gives a negative distance, 3 - 5 = -2,
    // while a mere graze at {10, 5} is no hit.
    const struct {
        Vec2 obstacle;
        std::optional<float> distance;
    } cases[] = {{{10, 0}, 5}, {{10, 3}, 6}, {{3, 0}, -2}, {{10, 5}, {}}, {{0, 2}, {}}, {{-10, 0}, {}}};
    for (const auto& [obstacle, expected] : cases) {
        float distance = 0;
        const bool hit = Calc::circleCircle(&distance, {}, 2, obstacle, 3, {1, 0});
        EXPECT_EQ(hit ? std::optional(distance) : std::nullopt, expected) << obstacle.x << ", " << obstacle.y;
    }

    // One variable is both the target and the result, which here is the centre at contact and not
    // a distance.
    Vec2 targetThenContact{100, 0};
    ASSERT_TRUE(Calc::circleCircle(&targetThenContact, {}, 2, {10, 3}, 3, targetThenContact));
    EXPECT_TRUE(isNear(targetThenContact, {6, 0}));
}

TEST(Calc, BouncesOffSegmentsAndPoints) {
    const Vec2 diagonal = Vec2{1, 1}.normalized();
    float distance = 0;
    Vec2 bounce;
    // A circle of radius 1 meets the line y = 5 when its centre is at y = 4, and the bounce turns
    // only the y part round.
    ASSERT_TRUE(Calc::circleLine(&distance, {}, 1, diagonal, {0, 5}, {10, 5}, &bounce));
    EXPECT_TRUE(isNear(diagonal * distance, {4, 4}));
    EXPECT_TRUE(isNear(bounce, {diagonal.x, -diagonal.y}));
    EXPECT_FALSE(Calc::circleLine(&distance, {}, 1, {0, 1}, {0, 5}, {10, 5})) << "through an end";
    EXPECT_FALSE(Calc::circleLine(&distance, {}, 1, -diagonal, {-10, 5}, {10, 5})) << "behind";

    // The centre stops sqrt(2 - 1) = 1 short of the point's x, so at 9. The contact then lies at
    // 45 degrees, which turns a path along x into one straight down.
    ASSERT_TRUE(Calc::circlePoint(&distance, {}, std::sqrt(2.0f), {1, 0}, {10, 1}, &bounce));
    EXPECT_NEAR(distance, 9, 1e-4);
    EXPECT_TRUE(isNear(bounce, {0, -1}));

    // Beyond the segment's end the distance is to that end, 3-4-5; the endless line below gives
    // just the height, without a sign.
    EXPECT_FLOAT_EQ(Calc::posSegment({13, 4}, {0, 0}, {10, 0}), 5);
    EXPECT_FLOAT_EQ(Calc::posLine({13, -4}, {0, 0}, {10, 0}), 4);
}

TEST(Calc, ThePotWindowHoldsExactlyTheContactsThatPassTheMouth) {
    const Vec2 m1{-34, 0};
    const Vec2 m2{34, 0};
    const Vec2 object{10, 100};
    const Vec2 shooter{80, 300};
    double lo = 0;
    double hi = 0;
    ASSERT_TRUE(Calc::goal(&lo, &hi, shooter, 20, object, 20, m1, m2));
    // The object ball leaves directly away from the contact, hence the minus sign on the turned
    // direction to the shooter.
    const auto pots = [&](double contact) {
        return Calc::isGoal(object, 20, -Calc::rotate(shooter - object, contact), m1, m2);
    };
    EXPECT_TRUE(pots(lo + 0.01) && pots(hi - 0.01));
    EXPECT_FALSE(pots(lo - 0.01) || pots(hi + 0.01));

    EXPECT_FALSE(Calc::goal(&lo, &hi, {300, 20}, 20, object, 20, m1, m2)) << "the cut is too thin";
    // From {200, 40} the mouth, 68 wide, looks only about 13 across, less than the ball's 40.
    EXPECT_FALSE(Calc::goal(&lo, &hi, {400, 90}, 20, {200, 40}, 20, m1, m2)) << "the mouth looks too narrow";
    // The centres are 39 apart though the radii add up to 40; a window must still come out, with
    // its ends in order.
    ASSERT_TRUE(Calc::goal(&lo, &hi, object + Vec2{0, 39}, 20, object, 20, m1, m2)) << "overlapping";
    EXPECT_LT(lo, hi);
    ASSERT_TRUE(Calc::goal(&lo, &hi, shooter, 20, m1 + Vec2{19.9f, 1}, 20, m1, m2)) << "pressed into a jaw";
    EXPECT_LT(lo, hi);
}

TEST(Calc, GoesRoundABallOnTheSideOfTheTarget) {
    // The least turn that clears the ball is asin((1 + 1) / 4) = 30 degrees, and its sign follows
    // the side on which the target lies.
    EXPECT_NEAR(Calc::getAvoidAngle({}, 1, {1, 0}, {4, 0}, 1, {9, 1}), kPi / 6, 1e-5);
    EXPECT_NEAR(Calc::getAvoidAngle({}, 1, {1, 0}, {4, 0}, 1, {9, -1}), -kPi / 6, 1e-5);
    // With the centres closer than the two radii, 2 / 1 has no arcsine; a quarter turn to either
    // side is accepted.
    EXPECT_NEAR(std::abs(Calc::getAvoidAngle({}, 1, {1, 0}, {1, 0}, 1, {9, 1})), kPi / 2, 1e-5);
}
