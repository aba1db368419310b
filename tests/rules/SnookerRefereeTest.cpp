/*
 * Reports shots to the snooker referee and checks points, turns, the balls to play next and the
 * end of the frame. Reds share the number 1, and 2 to 7 are the colours, whose numbers are also
 * their values. Reds and colours alternate until the reds are gone, then the colours go in rising
 * order, so what a shot is worth depends on the shots before it. Each test begins in a fresh
 * snooker match, and some start another after changing global settings.
 */
#include "Classes/rules/GMSNK.h"
#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Player.h"
#include "tests/support/GameTest.h"

using test::Shot;
using Numbers = std::vector<BallNum>;

namespace {

class SnookerRefereeTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start(GameMode::Match, GameRule::Snooker);
    }

    // Looks the manager up at each call, because start may have replaced it. The cast throws if
    // the match is not run by the snooker rules.
    GMSNK& referee() const { return dynamic_cast<GMSNK&>(*gm); }
};

const Shot kRed{1, {1}};
// Clears the reds in one legal stroke worth 15 points, a short way to the final colours.
const Shot kAllReds{1, Numbers(GMSNK::kRedCount, 1)};
const Numbers kReds(GMSNK::kRedCount, 1);
const Numbers kColours{2, 3, 4, 5, 6, 7};

}  // namespace

TEST_F(SnookerRefereeTest, Verdicts) {
    // A foul gives the other side at least 4 points, or the value of a dearer ball involved: the
    // pink off the blue costs 6. Reds potted in a foul stay down, so a red after a red leaves 13.
    // In the last situation the person makes 15 + 7 + 2 + 3 + 4 = 31, and missing the blue then
    // gives the robot 5.
    const struct {
        const char* story;
        std::vector<Shot> shots;
        int personScore;
        int robotScore;
        bool personNext;
        // Belongs to whoever plays next, which after a foul or a safety is the other side.
        Numbers targets;
    } situations[] = {
        {"a safety without a cushion", {{1, {}, 0}}, 0, 0, false, kReds},
        {"no ball hit", {{}}, 0, 4, false, kReds},
        {"two reds", {{1, {1, 1}}}, 2, 0, true, kColours},
        {"a red and the pink", {{1, {1, 6}}}, 0, 6, false, Numbers(14, 1)},
        {"the black first", {{7}}, 0, 7, false, kReds},
        {"the blue after a red", {kRed, {5, {5}}}, 6, 0, true, Numbers(14, 1)},
        {"the pink off the blue", {kRed, {5, {6}}}, 1, 6, false, Numbers(14, 1)},
        {"a red after a red", {kRed, kRed}, 1, 4, false, Numbers(13, 1)},
        {"the robot pots the cue ball", {{1}, {1, {0}}}, 4, 0, true, kReds},
        {"the colour after the last red returns", {kAllReds, {2, {2}}}, 17, 0, true, {2}},
        {"then colours stay down", {kAllReds, {2, {2}}, {2, {2}}}, 19, 0, true, {3}},
        {"unless potted in a foul", {kAllReds, {2, {2}}, {2, {2, 3}}}, 17, 4, false, {2}},
        {"missing the blue costs its value",
         {kAllReds, {7, {7}}, {2, {2}}, {3, {3}}, {4, {4}}, {}},
         31,
         5,
         false,
         {5}},
    };
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.story);
        start(GameMode::Match, GameRule::Snooker);
        for (const Shot& shot : situation.shots) report(shot);
        EXPECT_EQ(person().score, situation.personScore);
        EXPECT_EQ(robot().score, situation.robotScore);
        EXPECT_EQ(isPersonsTurn(), situation.personNext);
        EXPECT_EQ(numbersOf(gm->attackPlayer->targetBalls), situation.targets);
        // The cue ball is in hand when the last shot potted it and nothing else.
        EXPECT_EQ(Global::gs.bBallInHand, situation.shots.back().potted == Numbers{0});
    }
}

TEST_F(SnookerRefereeTest, AColourWhoseSpotIsCoveredTakesTheHighestFreeOne) {
    report(kRed);
    // The black covers the blue's spot and leaves its own free, which makes that the highest free
    // one.
    ball(7)->setBallPosition(ball(5)->homePos);
    report({5, {5}});
    EXPECT_EQ(ball(5)->position(), ball(7)->homePos);
}

TEST_F(SnookerRefereeTest, TheLastBlackEndsTheFrameAndATieGoesToWhoeverPotsIt) {
    Global::aiLevel = AILevel::Hard;
    for (const int robotLead : {0, 1}) {
        start(GameMode::Match, GameRule::Snooker);
        report(kAllReds);
        // The black comes first as the colour after the last red and returns to the table. The
        // others then go down in order, leaving the black alone.
        for (const BallNum colour : {7, 2, 3, 4, 5, 6}) report({colour, {colour}});
        report({7, {7, 0}});
        ASSERT_TRUE(gm->bGameRunning && ball(7)->bOnTable);
        // After the person's foul this is the robot's shot, and its miss gives the turn back.
        report({7});
        // The final black adds 7, so a lead of 0 becomes a tie, which the person wins by potting
        // it. A lead of 1 leaves the person a point short.
        robot().setScore(person().score + 7 + robotLead);
        report({7, {7}});
        EXPECT_FALSE(gm->bGameRunning);
        EXPECT_EQ(_bWin, robotLead == 0);
    }
    EXPECT_EQ(Global::gameSaveData.snookerWins, (GameSaveData::ByDifficulty{0, 0, 1}));
    EXPECT_EQ(Global::gameSaveData.snookerLosses, (GameSaveData::ByDifficulty{0, 0, 1}));
}

TEST_F(SnookerRefereeTest, CountsThePointsThatRemain) {
    // Fifteen reds with a black each make 120, and the colours add 27.
    EXPECT_EQ(referee().getRemainScore(&person()), 147);
    report(kRed);
    EXPECT_EQ(referee().getRemainScore(&person()), 146);
    // Fourteen reds with blacks and the final colours make 139. The person may also take a black
    // for the red just potted, hence 146.
    EXPECT_EQ(referee().getRemainScore(&robot()), 139);
    test::runSeconds(1);
    EXPECT_EQ(thumbnailsOf(person()), kColours);
}

TEST_F(SnookerRefereeTest, OnlineThreeFoulsInARowLoseTheFrame) {
    Global::bOnlineMode = true;
    start(GameMode::Match, GameRule::Snooker);
    // The middle shot is the robot's legal one, so the row counts the person's own turns and is
    // not broken by the opponent's.
    for (const Shot& shot : {Shot{}, Shot{1}, Shot{}}) report(shot);
    EXPECT_TRUE(showsText("3 fouls pesistently in a row lead to failure directly. 2/3"));
    report({1});
    report({});
    EXPECT_FALSE(gm->bGameRunning);
    EXPECT_FALSE(_bWin);
}
