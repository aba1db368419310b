/*
 * Checks where potted balls come to rest in the basket, and when the basket itself is in view.
 * Both tests play a training game, drop balls straight into the basket without a shot, and compare
 * positions after spans of simulated time.
 */
#include "Classes/table/Basket.h"
#include "engine/input/EventHub.h"
#include "tests/support/PlayTest.h"
#include "tests/table/Near.h"

using namespace engine;
using test::runSeconds;

namespace {

class BasketTest : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        play(GameMode::Training, GameRule::Free);
        basket = game->basket;
    }

    /// Where the ball in that place of the row rests, in the picture as it is drawn.
    static Vec2 place(float index) { return {33 + index * 2 * Global::poolConfig.ballRadius, 31}; }

    Basket* basket = nullptr;
};

}  // namespace

TEST_F(BasketTest, BallsThatDropTogetherLineUpAndCloseAGap) {
    // All three go in with no tick between them, so they have to sort themselves into a row. Ball
    // numbers start at 1 and places at 0, so ball 3 rests two diameters from the first place.
    for (const BallNum number : {1, 2, 3}) ball(number)->addToBasket();
    runSeconds(4);
    basket->setPlaceMode(Basket::PlaceMode::Bottom);
    for (const BallNum number : {1, 2, 3})
        EXPECT_TRUE(isNear(ball(number)->position(), place(number - 1), 0.01f));

    // Ball 2 and its shadow return to the table together, and ball 3 has to roll one diameter back
    // into place 1.
    ball(2)->reset();
    runSeconds(1);
    EXPECT_EQ(ball(2)->parent(), table->ballLayer);
    EXPECT_EQ(ball(2)->shadow->parent(), table->ballLayer);
    EXPECT_TRUE(isNear(ball(3)->position(), place(1), 0.01f));
}

TEST_F(BasketTest, OnALowScreenItShowsOnlyWhileBallsRollOrAfterASwipe) {
    // The basket counts as off the screen once even its top edge is at or below the bottom of the
    // screen.
    const auto isOnScreen = [&] { return basket->bounds().maxY() > 0; };
    runSeconds(2);
    EXPECT_FALSE(isOnScreen());

    for (BallNum number = 1; number <= kLastBallNum; ++number) ball(number)->addToBasket();
    runSeconds(3);
    EXPECT_TRUE(isOnScreen());
    runSeconds(3);
    EXPECT_FALSE(isOnScreen());

    // An upward swipe of 70 points with no ball moving, so it alone brings the basket up: still
    // there after 0.5 s, gone after 2 s.
    events().touchDown({700, 10});
    events().touchUp({700, 80});
    runSeconds(0.5f);
    EXPECT_TRUE(isOnScreen());
    runSeconds(1.5f);
    EXPECT_FALSE(isOnScreen());
}
