/*
 * Plays level mode with real shots and checks how GMLevel judges them and what it saves. The
 * fixture starts a level game and keeps its referee; the tests then choose levels through newGame,
 * shoot with stored or made-up shots, and read stars and progress from levelSaveData. Level
 * indices count from 0, while the stored shots and the texts on screen count from 1. A separate
 * test checks the layout of all levels without playing them.
 */
#include <algorithm>

#include "Classes/dialogs/online/WinMsgBox.h"
#include "Classes/dialogs/rewards/IntroMsgBox.h"
#include "Classes/rules/GMLevel.h"
#include "Classes/table/PlayerHuman.h"
#include "tests/rules/LevelSolutions.h"
#include "tests/support/PlayTest.h"

using namespace engine;
using Global::levels;
using Global::levelSaveData;
using test::runSeconds;

namespace {

constexpr Size kPlayArea{992, 492};
// Levels from here on are solved only with exact aim; the runs that are 0.1 degrees off stop at
// level 50.
constexpr int kLastTierBegins = 51;

class ChallengeTest : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        play(GameMode::Levels, GameRule::Levels);
        referee = static_cast<GMLevel*>(game->gm);
        referee->bShowStartAnim = false;
    }

    /// Plays the running level's kept shots, all of them that many degrees off.
    void solve(float degreesOff) {
        // The list holds the shots of all levels, so those of others are skipped. The referee is
        // asked again before each shot, since an earlier one may have ended the game. The angle is
        // worked out just before the shot, from where the balls then lie.
        for (const SolvingShot& shot : kSolvingShots) {
            if (shot.level != static_cast<int>(referee->levelIndex) + 1 || !referee->bGameRunning) continue;
            shoot(driver.calcAngleForPos(shot.aimAt) + toRadians(degreesOff), shot.force, shot.spin);
        }
    }

    bool isCleared() const { return levelSaveData.stars[referee->levelIndex] == GMLevel::kStarsPerClear; }

    GMLevel* referee = nullptr;
};

class SolutionTest : public ChallengeTest, public testing::WithParamInterface<float> {};

// The cue ball comes first and the others follow in the order of kBallRoles. The layout test
// relies on this when it excuses index 1 on the first two levels.
std::vector<Vec2> pixelsOf(const LevelInfo& level) {
    std::vector<Vec2> balls{level.cueBallPos};
    for (const BallRole role : kBallRoles) std::ranges::copy(level.ballsOf(role), std::back_inserter(balls));
    for (Vec2& ball : balls) ball = kPlayArea.at(ball.x, ball.y);
    return balls;
}

}  // namespace

TEST(Levels, EveryBallStandsFreeOnTheCloth) {
    ASSERT_EQ(levels.size(), 60u);
    const float radius = Global::poolConfig.ballRadius;
    // This is the area for ball centres: a centre closer than one radius to an edge would put the
    // ball over it.
    const Rect cloth{radius, radius, kPlayArea.width - 2 * radius, kPlayArea.height - 2 * radius};
    for (int number = 1; number <= 60; ++number) {
        const LevelInfo& level = levels[number - 1];
        const std::vector<Vec2> balls = pixelsOf(level);
        // The count includes the cue ball, so a level has 2 to 15 others.
        EXPECT_TRUE(!level.objectBalls.empty() && balls.size() >= 3 && balls.size() <= 16) << number;
        // The green of the first two levels hangs in the jaws, and two balls of the last one just touch.
        const float least = 2 * radius - (number == 60 ? 0.5f : 0);
        for (std::size_t i = 0; i < balls.size(); ++i) {
            EXPECT_TRUE(cloth.contains(balls[i]) || (number <= 2 && i == 1)) << number;
            for (std::size_t j = 0; j < i; ++j) EXPECT_GT(balls[i].distanceTo(balls[j]), least) << number;
        }
    }
}

TEST_P(SolutionTest, ClearsEveryLevelInTurn) {
    const float degreesOff = GetParam();
    const int last = degreesOff == 0 ? static_cast<int>(levels.size()) : kLastTierBegins - 1;
    for (int number = 1; number <= last; ++number) {
        solve(degreesOff);
        EXPECT_TRUE(isCleared()) << "level " << number;
        // The saved value is an index and stops at the last one: clearing level 1 gives 1, and
        // clearing levels 59 and 60 both give 59.
        EXPECT_EQ(levelSaveData.maxLevel, std::min(number, 59));
        // The first call only moves the index on; newGame then sets up that level, so the order
        // matters.
        referee->changeToNextLevel();
        referee->newGame();
    }
}

INSTANTIATE_TEST_SUITE_P(DegreesOff, SolutionTest, testing::Values(0.0f, -0.1f, 0.1f));

TEST_F(ChallengeTest, JudgesAShotByTheRolesOfItsBalls) {
    enum Outcome { Lost, GoesOn, Cleared };
    // The cue ball is struck straight down at the bottom middle pocket.
    const Vec2 white{0.5f, 0.7f};
    // The first and second balls lie on the line of the shot, at falling heights from 0.7 to 0.4
    // and 0.1, so the first is struck and may drive the second. The ball set aside lies off that
    // line.
    const Vec2 first{0.5f, 0.4f};
    const Vec2 second{0.5f, 0.1f};
    const Vec2 aside{0.9f, 0.5f};
    const struct {
        const char* what;
        // The number of cues and the cue ball come first, then the lists of green, red, black and
        // yellow balls.
        LevelInfo level;
        float force;
        float topSpin;
        Outcome outcome;
    } cases[] = {
        {"nothing hit", {2, white, {first}}, 1, 0, Lost},
        {"nothing potted", {1, white, {first}}, 4, 0, Lost},
        {"nothing potted, a cue left", {2, white, {first}}, 4, 0, GoesOn},
        {"one green of two", {2, white, {first, aside}}, 12, 0, GoesOn},
        {"the white follows in", {2, white, {first}}, 40, 1, Lost},
        {"red first", {2, white, {second}, {first}}, 12, 0, Lost},
        {"red potted second", {2, white, {first}, {second}}, 12, 0, GoesOn},
        {"black potted", {2, white, {first}, {}, {second}}, 12, 0, Lost},
        {"black first", {1, white, {second}, {}, {first}}, 12, 0, Cleared},
        {"yellow first", {1, white, {second}, {}, {}, {first}}, 12, 0, Cleared},
    };
    for (const auto& [what, level, force, topSpin, outcome] : cases) {
        // The rows share the first level, so its layout is replaced and its stars are cleared each
        // time; otherwise one clear would count for the rows after it.
        levels[0] = level;
        levelSaveData.stars[0] = 0;
        referee->newGame();
        shoot(-kPi / 2, force, {0, topSpin});
        // A clear is looked for first, because a game that has stopped would otherwise be taken
        // for a lost one.
        EXPECT_EQ(isCleared() ? Cleared : referee->bGameRunning ? GoesOn : Lost, outcome) << what;
    }
}

TEST_F(ChallengeTest, AClearScoresItsBonusesAndKeepsEarlierProgress) {
    // Index 32 is mission 33, which lies below the saved progress of 40, so clearing it must not
    // lower that value.
    levelSaveData.maxLevel = 40;
    referee->newGame(32);
    solve(0);
    ASSERT_TRUE(runUntil([] { return openDialog<WinMsgBox>() != nullptr; }));
    EXPECT_EQ(referee->localPlayer->score, 100 + 300 + 300 + 100 + 1000) << "a combination off a cushion";
    EXPECT_TRUE(showsText("MISSION  33") && showsText("CUE  1 / 1"));
    EXPECT_EQ(levelSaveData.maxLevel, 40);
}

TEST_F(ChallengeTest, LeavingDuringThePromptsOfAClearKeepsItsStars) {
    solve(0);
    // The win dialog is not open yet, so the stars and progress must already be saved when the
    // scene is left.
    ASSERT_EQ(openDialog<WinMsgBox>(), nullptr);
    game->switchToPrevScene();
    runSeconds(1);
    EXPECT_EQ(levelSaveData.maxLevel, 1);
    EXPECT_EQ(levelSaveData.stars[0], GMLevel::kStarsPerClear);
}

TEST_F(ChallengeTest, AfterTheLastLevelComesTheFirstThatLacksStars) {
    levelSaveData.stars.fill(GMLevel::kStarsPerClear);
    // Entry 70 exists in the stars but is no level, so the search must ignore it and fall back to
    // index 0. In the second pass 17 is found, although 70 still lacks stars.
    for (const unsigned unfinished : {70u, 17u}) {
        levelSaveData.stars[unfinished] = 2;
        referee->newGame(59);
        referee->changeToNextLevel();
        EXPECT_EQ(referee->levelIndex, unfinished < 60 ? unfinished : 0);
    }
    referee->newGame(60);
    EXPECT_EQ(levelSaveData.currentLevel, 0);
}

TEST_F(ChallengeTest, TheRulesShowThemselvesBrieflyOnceAndStayWhenAskedFor) {
    // The flag makes the rules open with the scene, and showing them clears it. They are gone
    // after 4 seconds, while those opened by the button are still there after the same time.
    Global::gameSaveData.bFirstLevelMode = true;
    showScreen(GameScene::createScene());
    runSeconds(1);
    EXPECT_TRUE(showsText("Object balls."));
    EXPECT_FALSE(Global::gameSaveData.bFirstLevelMode);
    runSeconds(3);
    EXPECT_EQ(openDialog<IntroMsgBox>(), nullptr);

    tap("btn_help");
    runSeconds(4);
    EXPECT_NE(openDialog<IntroMsgBox>(), nullptr);
}
