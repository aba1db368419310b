/*
 * Plays matches and checks what the players' panels show: ball thumbnails, the counting score, the
 * turn clock and the cue in use. In the tests, playMatch comes first, because it starts the match
 * and only then fetches the local player through which the rest is reached. Scores and clocks
 * change over time, so the tests advance it with runSeconds and look at chosen moments, often
 * halfway through a count.
 */
#include "Classes/state/GameEvents.h"
#include "Classes/table/PlayerHuman.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventHub.h"
#include "engine/render/ProgressSprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Text.h"
#include "tests/support/PlayTest.h"
#include "tests/table/Near.h"

using namespace engine;
using test::runSeconds;

namespace {

class PlayersTest : public test::PlayTest {
protected:
    void playMatch(GameRule rule) {
        play(GameMode::Match, rule);
        // The cast is unchecked: it relies on the local player of a match being a PlayerHuman.
        person = static_cast<PlayerHuman*>(game->gm->localPlayer);
    }

    int shownScore() const { return std::stoi(static_cast<Text*>(person->scoreLabel)->text()); }

    PlayerHuman* person = nullptr;
};

}  // namespace

TEST_F(PlayersTest, TheLastBallOfAGroupMakesWayForTheEight) {
    playMatch(GameRule::Ball8);
    Player* rival = person->getOpponent();
    person->setBallType(BallType::Stripes);
    rival->setBallType(BallType::Solids);
    // One ball short of the full group, so that potting the 12 completes it and the 8 takes its
    // place in the row.
    person->pottedCount = kBallsPerGroup - 1;
    person->showBallImage(ball(12));
    rival->showBallImage(ball(3));
    rival->showBallImage(ball(4));
    // With an empty callback nothing follows when the balls stop, so the record of the first shot
    // is still there after the second.
    table->ballStopCallback = [] {};

    leaveOnly({{0, {496, 246}}, {12, {496, 60}}, {3, {496, 440}}});
    EXPECT_EQ(shoot(-kPi / 2, 8).ownPottedBalls, std::vector{ball(12)});
    EXPECT_EQ(shoot(kPi / 2, 12).ownPottedBalls, std::vector{ball(12)}) << "the rival's ball is not added";
    EXPECT_EQ(thumbnailsOf(*person), std::vector{8});
    EXPECT_EQ(thumbnailsOf(*rival), std::vector{4});
    EXPECT_EQ(rival->pottedCount, 1);
}

TEST_F(PlayersTest, AThumbnailShownAfterTheRowWasClearedStays) {
    playMatch(GameRule::Ball9);
    person->hideAllBallImages();
    person->showAllBallImages(3);
    runSeconds(1);
    EXPECT_EQ(thumbnailsOf(*person), (std::vector{1, 2, 3}));
}

TEST_F(PlayersTest, TheScoreCountsUpAndThenContinues) {
    playMatch(GameRule::Ball8);
    person->setScore(1000);
    int continued = 0;
    person->updateScore(110, 0.0f, [&] { ++continued; });
    runSeconds(0.25f);
    // 50 points in 0.25 s, then 10 more in the next 0.05 s: the count moves at 200 points a
    // second.
    EXPECT_EQ(shownScore(), 1050);

    person->updateScore(50, 0.0f);
    runSeconds(0.05f);
    EXPECT_EQ(shownScore(), 1060);
    EXPECT_EQ(continued, 0);
    runSeconds(1);
    // The second update adds to what is still to be counted: 1000 + 110 + 50 = 1160. The
    // continuation of the first one waits for the joint end and runs once.
    EXPECT_EQ(shownScore(), 1160);
    EXPECT_EQ(continued, 1);
}

TEST_F(PlayersTest, ANewGameDropsWhateverTheLastOneLeftPending) {
    playMatch(GameRule::Ball8);
    const auto stale = [] { ADD_FAILURE() << "a continuation of the last game ran"; };
    person->updateScore(-100, 0.0f, stale);
    runSeconds(0.6f);
    person->updateScore(-100, "Foul", stale);
    person->hideAllBallImages(stale);
    person->clear();
    person->updateScore(30, 0.0f);
    runSeconds(4);
    // Exactly 30 means that clear took the score back to 0 and that neither deduction of 100 was
    // counted afterwards.
    EXPECT_EQ(shownScore(), 30);
}

TEST_F(PlayersTest, TheTurnClockCountsDownAndShootsForThePlayer) {
    playMatch(GameRule::Ball8);
    Global::bOnlineMode = true;
    person->attack();
    runSeconds(7.5f);
    const Vec2 ring = person->getProgress()->position();
    // A quarter is gone after 7.5 s, so a turn lasts 30 s.
    EXPECT_NEAR(person->getProgress()->percent(), 75, 0.1f);
    EXPECT_TRUE(isNear(person->getProgressLight()->position(), ring + Vec2{44, 0}, 0.5f));
    // The light follows a square of half-side 44 with rounded corners, not a circle: a corner
    // radius of 6 gives 44 - 6 * (1 - 0.7071) = 42.243.
    EXPECT_TRUE(isNear(person->getPositionForLight(0.625f), ring - Vec2{42.243f, 42.243f}, 0.01f));
    EXPECT_FALSE(person->getLabelCountSecond()->isVisible());

    runSeconds(19.5f);
    EXPECT_TRUE(showsText("3"));
    runSeconds(2.4f);
    // Effects are numbered in the order in which they start.
    const EffectId before = audio().playEffect("sound/btn.mp3");
    runSeconds(0.3f);
    // Had the clock played an effect in those 0.3 s, it would have taken this number.
    EXPECT_EQ(audio().playEffect("sound/btn.mp3"), before + 1) << "nothing sounds at 0";
    EXPECT_TRUE(person->getLabelCountSecond()->isVisible()) << "the 0 stays until the strike";
    runSeconds(0.4f);
    EXPECT_TRUE(table->bRunning && person->bAttackFinished);
    EXPECT_FALSE(person->getLabelCountSecond()->isVisible());
}

TEST_F(PlayersTest, ACueChosenInTheShopIsTakenUpAtOnce) {
    playMatch(GameRule::Ball8);
    Global::localPlayerInfo.buyCue(10);
    Global::localPlayerInfo.useCue(10);
    events().emit(GameEvents::kSwitchCue);
    // The cue ball already holds its cue here, so the event has to change that cue without a new
    // match.
    EXPECT_FLOAT_EQ(table->cueBall->cue->getSightLineBallLength(), 100);
}
