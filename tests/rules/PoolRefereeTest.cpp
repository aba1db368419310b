/*
 * Feeds reported shots to the referees of the pool rules and checks the verdict, the groups, the
 * balls put back and the score. A shot names the first ball hit, the balls potted, with 0 for the
 * cue ball, and the cushions touched. Shots are judged in sequence, and each belongs to whoever
 * has the turn at that point, so a miss in a list makes the next entry the robot's. The tables
 * cover the verdicts, and the later tests look at the state that a verdict leaves behind.
 */
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/PlayerHuman.h"
#include "Classes/table/Table.h"
#include "tests/support/GameTest.h"

using namespace engine;
using test::runSeconds;
using test::Shot;
using Numbers = std::vector<BallNum>;

namespace {

/// From the person's side. `Foul` and `RobotFoul` hand over with the cue ball in hand.
enum class Verdict { PersonNext, RobotNext, Foul, RobotFoul, Won, Lost };

struct Situation {
    const char* story;
    std::vector<Shot> shots;  ///< From the person's break on; the verdict is that of the last.
    Verdict verdict;
};

class PoolRefereeTest : public test::GameTest {
protected:
    // Every situation starts a match of its own, since groups, potted balls and the turn build up
    // from shot to shot. Only the state after the last shot is compared.
    void expectVerdicts(GameRule rule, const std::vector<Situation>& situations) {
        for (const Situation& situation : situations) {
            start(GameMode::Match, rule);
            for (const Shot& shot : situation.shots) report(shot);
            EXPECT_EQ(verdict(), situation.verdict) << situation.story;
        }
    }

    // The end of the game is tested first, because after it neither the turn nor the ball in hand
    // decides anything. With the ball in hand, the side that now has the turn is the one that did
    // not foul.
    Verdict verdict() const {
        if (!gm->bGameRunning) return _bWin ? Verdict::Won : Verdict::Lost;
        if (Global::gs.bBallInHand) return isPersonsTurn() ? Verdict::RobotFoul : Verdict::Foul;
        return isPersonsTurn() ? Verdict::PersonNext : Verdict::RobotNext;
    }
};

// Pots a ball on the break, which keeps the turn but leaves the table open. The solid potted next
// is what settles the groups.
const Shot kPottingBreak{7, {7}};
const Shot kTakeSolids{1, {1}};
// With 7 and 1 already down, this leaves the person nothing but the eight.
const Shot kClearSolids{2, {2, 3, 4, 5, 6}};

}  // namespace

TEST_F(PoolRefereeTest, EightBallVerdicts) {
    using enum Verdict;
    // In the last situation the person pots 7, 1 and 2 to 5, then hits the 6 without potting it.
    // The robot hits the 9 and drops the 6, a ball of the other group, so the turn comes back. The
    // person now has just the eight left, and potting it wins.
    expectVerdicts(
        GameRule::Ball8,
        {
            {"a break with three cushions", {{7, {}, 3}}, Foul},
            {"a break with four", {{7, {}, 4}}, RobotNext},
            {"a pot on the break", {kPottingBreak}, PersonNext},
            {"the eight on the break", {{7, {8}}}, Foul},
            {"no ball hit", {kPottingBreak, {}}, Foul},
            {"no cushion", {kPottingBreak, {1, {}, 0}}, Foul},
            {"the eight first on the open table", {kPottingBreak, {8, {1}}}, Foul},
            {"a stripe first on the open table", {kPottingBreak, {12, {}}}, RobotNext},
            {"the cue ball falls too", {kPottingBreak, {1, {1, 0}}}, Foul},
            {"the other group first", {kPottingBreak, kTakeSolids, {9, {2}}}, Foul},
            {"only the other group falls", {kPottingBreak, kTakeSolids, {2, {9}}}, RobotNext},
            {"both groups fall", {kPottingBreak, kTakeSolids, {2, {9, 2}}}, PersonNext},
            {"the robot hits a solid", {kPottingBreak, kTakeSolids, {2}, {3}}, RobotFoul},
            {"the eight too early", {kPottingBreak, kTakeSolids, {2, {8}}}, Lost},
            {"the robot's eight too early", {kPottingBreak, kTakeSolids, {2}, {9, {8}}}, Won},
            {"the eight with the last solid", {kPottingBreak, kTakeSolids, {2, {2, 3, 4, 5, 6, 8}}}, Lost},
            {"a stripe first when on the eight", {kPottingBreak, kTakeSolids, kClearSolids, {9}}, Foul},
            {"the eight and the cue ball", {kPottingBreak, kTakeSolids, kClearSolids, {8, {8, 0}}}, Lost},
            {"the eight last", {kPottingBreak, kTakeSolids, kClearSolids, {8, {8}}}, Won},
            {"the robot pots the last solid",
             {kPottingBreak, kTakeSolids, {2, {2, 3, 4, 5}}, {6}, {9, {6}}, {8, {8}}},
             Won},
        });
}

TEST_F(PoolRefereeTest, NineBallVerdicts) {
    using enum Verdict;
    // Takes the one off the table, so the two is the ball that must be hit first in the situations
    // that follow.
    const Shot potOne{1, {1}};
    // The first ball hit decides whether a shot is legal, not the ball that falls: off the two,
    // the seven keeps the turn and the nine wins. If the cue ball falls as well, the nine does not
    // win and the shot is a foul.
    expectVerdicts(GameRule::Ball9, {
                                        {"a break with three cushions", {{1, {}, 3}}, Foul},
                                        {"a break with four", {{1, {}, 4}}, RobotNext},
                                        {"the nine on the break", {{1, {9}}}, Won},
                                        {"no ball hit, but a cushion", {potOne, {}}, Foul},
                                        {"no cushion", {potOne, {2, {}, 0}}, Foul},
                                        {"the three before the two", {potOne, {3, {2}}}, Foul},
                                        {"any ball off the lowest", {potOne, {2, {7}}}, PersonNext},
                                        {"a combination onto the nine", {potOne, {2, {9}}}, Won},
                                        {"the nine and the cue ball", {potOne, {2, {9, 0}}}, Foul},
                                        {"the robot pots the nine", {potOne, {2}, {2, {9}}}, Lost},
                                    });
}

TEST_F(PoolRefereeTest, TheFirstBallToFallChoosesTheGroupsAndEarlierPotsCount) {
    start(GameMode::Match, GameRule::Ball8);
    // Seven solids and the 10 fall on the break, yet the table stays open.
    report({7, {1, 2, 3, 4, 5, 6, 7, 10}});
    EXPECT_EQ(person().ballType, BallType::Open);

    report({9, {12}});
    EXPECT_TRUE(showsText("You are Stripes"));
    // The 10 from the break counts along with the 12. The solids are already down, so the robot
    // goes straight to the eight.
    EXPECT_EQ(person().pottedCount, 2);
    EXPECT_EQ(thumbnailsOf(person()), (Numbers{9, 11, 13, 14, 15}));
    EXPECT_EQ(numbersOf(robot().targetBalls), Numbers{8});
    EXPECT_EQ(thumbnailsOf(robot()), Numbers{8});
}

TEST_F(PoolRefereeTest, TheEightOnTheOpenTableRacksAgainAndCostsThePerson) {
    start(GameMode::Match, GameRule::Ball8);
    report({7, {3, 8}});
    // The 3 is back as well as the 8, so this is a whole new rack and not just a ball put back on
    // its spot.
    EXPECT_TRUE(ball(3)->bOnTable && ball(8)->bOnTable);
    EXPECT_EQ(person().score, -200);
    EXPECT_FALSE(Global::gs.bBreak);
}

TEST_F(PoolRefereeTest, AfterTheRobotsFoulOnTheBreakTheCueBallLiesFree) {
    for (const GameRule rule : {GameRule::Ball8, GameRule::Ball9}) {
        start(GameMode::Match, rule);
        gm->newGame(&robot());
        ASSERT_TRUE(runUntil([&] { return gm->attackPlayer; }));
        // Blocks the cue ball's home, so after the scratch it has to find another free place.
        ball(2)->setBallPosition(ball(0)->homePos);
        report({1, {0}});
        EXPECT_FALSE(table->isOverlap(ball(0)->getBodyPosition(), ball(0)));
    }
}

TEST_F(PoolRefereeTest, ANinePottedInAFoulComesBackBesideItsCoveredSpot) {
    start(GameMode::Match, GameRule::Ball9);
    // Leaves just the 2 and the 9. With the 2 moved onto the nine's spot, hitting the 9 first is a
    // foul that also pots it, and it has to return next to the covered spot.
    report({1, {1, 3, 4, 5, 6, 7, 8}});
    const Vec2 spot = ball(9)->homePos;
    ball(2)->setBallPosition(spot);
    report({9, {9}});
    EXPECT_TRUE(ball(9)->bOnTable);
    EXPECT_EQ(ball(9)->position().y, spot.y);
    // Allows 1.99 to 2.51 radii to the left of the spot. Two balls touch at 2 radii, so the nine
    // lies as close as it can without overlapping.
    EXPECT_NEAR(ball(9)->position().x, spot.x - 2.25f * ball(9)->radius, 0.26f * ball(9)->radius);
    EXPECT_EQ(thumbnailsOf(robot()), (Numbers{2, 9}));
    EXPECT_EQ(numbersOf(robot().targetBalls), Numbers{2});
}

TEST_F(PoolRefereeTest, PromptsAddUpToTheScoreTheStarsAndTheStatistics) {
    start(GameMode::Match, GameRule::Ball9);
    report({1, {1}});
    report({2, {2}});
    // Hits the three but pots the four and the nine, which ends the game and earns the extra
    // prompts.
    report({3, {4, 9}});
    // 100, combos of 110 and 120, Lucky 200, Multiple 100, Winner 100 and Perfect 500.
    EXPECT_EQ(person().score, 1230);
    EXPECT_EQ(dynamic_cast<PlayerHuman&>(person()).star, 1);
    const GameSaveData& saved = Global::gameSaveData;
    EXPECT_EQ((Numbers{saved.ball9Wins, saved.ball9Losses, saved.ball9BestCombo, saved.ball9BestScore}),
              (Numbers{1, 0, 3, 1230}));
    runSeconds(2.1f);
    EXPECT_TRUE(showsText("1230"));

    tap("btn_retry");
    gm->newGame(&person());
    ASSERT_TRUE(runUntil([&] { return isPersonsTurn(); }));
    EXPECT_EQ(thumbnailsOf(person()).size(), 9u);
    report({1, {1}});
    // The first miss is the person's and the second the robot's, which gives the turn back.
    report({2});
    report({2});
    report({2, {9}});
    // The nine scores 100 again instead of 110 because the combo was broken, then 200 for Lucky
    // and 100 for Winner. The 500 for a perfect game is missing.
    EXPECT_EQ(person().score, 100 + 100 + 200 + 100) << "A lost turn ends the combo and the perfect game";
}

TEST_F(PoolRefereeTest, APlainManagerLetsOnePersonClearTheRack) {
    start(GameMode::Match, GameRule::Free);
    report({1, {0}});
    // Here the verdict just means that the person has the ball in hand: the turn stays after the
    // person's own scratch.
    EXPECT_EQ(verdict(), Verdict::RobotFoul);
    report({1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}});
    EXPECT_EQ(verdict(), Verdict::PersonNext);
    // Fourteen balls down did not end the game; the last one does.
    report({15, {15}});
    EXPECT_EQ(verdict(), Verdict::Won);
}
