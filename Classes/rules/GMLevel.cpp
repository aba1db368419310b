/*
 * Runs a one-person challenge against a shot limit. newGame() records the chosen level in the save
 * data, and rack() lays out the balls by role and fills ballInfos, the list that the verdicts
 * read. After a shot, juge() counts it and tests for a foul, a clear and the limit. A win stores
 * the progress first and shows its result as the continuation of updateReward(), while a loss goes
 * straight to the result.
 */
#include "Classes/rules/GMLevel.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/PlayerHuman.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Toast.h"
#include "engine/widgets/Widget.h"

using namespace engine;
using Global::gs;
using Global::levels;
using Global::levelSaveData;

namespace {

constexpr int kPointsPerBall = 100;
constexpr int kBankPoints = 300;
constexpr int kCombinationPoints = 300;
constexpr int kWinPoints = 100;
constexpr int kPerfectPoints = 1000;

bool fellThisShot(const Ball* ball) {
    return std::ranges::find(gs.pottedBalls, ball) != gs.pottedBalls.end();
}

}  // namespace

GMLevel::GMLevel(GameScene* scene) : GMBase(scene), levelIndex(levelSaveData.currentLevel) {
    showRulesOnFirstRun(Global::gameSaveData.bFirstLevelMode);
}

const LevelInfo& GMLevel::level() const {
    return levels[levelIndex];
}

Vec2 GMLevel::v2v(Vec2 fraction) const {
    return playArea().at(fraction.x, fraction.y);
}

void GMLevel::newGame() {
    newGame(levelIndex);
}

void GMLevel::newGame(unsigned index) {
    // An index past the end becomes 0 here, before it is used on the saved flags.
    levelIndex = index < levels.size() ? index : 0;
    levelSaveData.newLevelFlags[levelIndex] = 0;
    levelSaveData.currentLevel = static_cast<int>(levelIndex);
    Global::bLevelSaveDirty = true;

    initGame();
    localPlayer->setPerfect(false);
    usedCues = 0;
    showProgress();
    setNeedReplaceCueBall(false);
    breakPlayer = localPlayer;
    startGame();
}

// Past the end, the search takes the first level with fewer than three stars: stars of 3, 0, 3
// give index 1. If no level lacks stars, play returns to index 0. The span is cut to the number of
// levels, so that spare entries of the saved array do not pass for unfinished levels.
void GMLevel::changeToNextLevel() {
    if (++levelIndex < levels.size()) return;
    const auto stars = std::span(levelSaveData.stars).first(levels.size());
    const auto unfinished = std::ranges::find_if(stars, [](int count) { return count < kStarsPerClear; });
    levelIndex = unfinished == stars.end() ? 0 : static_cast<unsigned>(unfinished - stars.begin());
}

void GMLevel::rack() {
    putBallsHome();
    Ball* cueBall = table()->cueBall;
    cueBall->setBallPosition(v2v(level().cueBallPos));
    cueBall->homePos = cueBall->position();

    ballInfos.clear();
    // Index 0 is skipped because the cue ball was placed above. The rest are dealt role by role:
    // three balls of the first role and two of the second take numbers 1 to 3 and 4 to 5, and the
    // balls left over are hidden.
    auto next = ballsByNumber.begin() + 1;
    for (const BallRole role : kBallRoles) {
        for (const Vec2 fraction : level().ballsOf(role)) {
            Ball* ball = *next++;
            ball->setBallPosition(v2v(fraction));
            setBallTexture(ball, ballRoleTexture(role));
            ballInfos.push_back({ball, role});
        }
    }
    for (; next != ballsByNumber.end(); ++next) (*next)->hide();
}

void GMLevel::initPlayer() {
    if (clearPlayers()) return;
    PlayerHuman* person = seatSinglePerson();
    header = loadHeader("csb/HeaderChall.csb");
    person->setPrefixOfScore(LanguageUtils::getRcString("strChallModeTips3"));
    person->setScoreUi(header->child("fnt_score"));
    header->child<Widget>("btn_help")->onClick = [this] { showHelpMsgBox(false); };
}

void GMLevel::showProgress() {
    const std::string& mission = LanguageUtils::getRcString("strChallModeTips1");
    const std::string& cues = LanguageUtils::getRcString("strChallModeTips2");
    LanguageUtils::setLblString(header, "fnt_mission", fmt::format("{}  {}", mission, levelIndex + 1));
    LanguageUtils::setLblString(header, "fnt_cue",
                                fmt::format("{}  {} / {}", cues, usedCues, level().maxCues));
}

void GMLevel::updateBallList() {
    for (const auto& [ball, role] : ballInfos) {
        // Free balls are targets as well, though isCleared() does not wait for them.
        if (role == BallRole::Object || role == BallRole::Free) localPlayer->targetBalls.push_back(ball);
    }
}

void GMLevel::juge() {
    ++usedCues;
    showProgress();
    // The order settles shots that meet several conditions. A foul loses even if the same shot
    // clears the table, and a clear on the last permitted shot wins because it is tested before
    // the limit.
    if (isFoul()) return lose();
    if (isCleared()) return win();
    if (usedCues >= level().maxCues) return lose();
    setNeedReplaceCueBall(false);
    continueAttack();
}

// A shot that touches no ball is a foul. A Forbid ball counts only when it is hit first, so it may
// be struck later in the shot; a NoPot ball counts only when it falls.
bool GMLevel::isFoul() const {
    if (!gs.firstHitBall || gs.bCueBallPotted) return true;
    return std::ranges::any_of(ballInfos, [](const BallInfo& placed) {
        return (placed.role == BallRole::Forbid && placed.ball == gs.firstHitBall) ||
               (placed.role == BallRole::NoPot && fellThisShot(placed.ball));
    });
}

bool GMLevel::isCleared() const {
    return std::ranges::none_of(ballInfos, [](const BallInfo& placed) {
        return placed.role == BallRole::Object && placed.ball->bOnTable;
    });
}

void GMLevel::win() {
    // Levels count from 0. With 40 levels, clearing index 39 gives 40 and unlocks nothing, and
    // replaying an old level leaves maxLevel as it is.
    const int next = static_cast<int>(levelIndex) + 1;
    if (next < std::ssize(levels) && next > levelSaveData.maxLevel) {
        levelSaveData.maxLevel = next;
        levelSaveData.newLevelFlags[next] = 1;
        Global::bLevelSaveDirty = true;
    }
    // Not left to the end of the prompts: a player who leaves during them has earned the stars too.
    if (levelSaveData.stars[levelIndex] < kStarsPerClear) {
        levelSaveData.stars[levelIndex] = kStarsPerClear;
        Global::bLevelSaveDirty = true;
    }
    bGameRunning = false;
    updateReward(inThisGame([this] {
        static_cast<PlayerHuman*>(localPlayer)->setStar(kStarsPerClear);
        gameScene->result(localPlayer);
    }));
}

void GMLevel::lose() {
    bGameRunning = false;
    gameScene->result(nullptr);
}

// Two balls potted after a cushion give 200 + 300, and 300 more if the ball hit first did not
// fall. A call with a continuation, as win() makes, adds 100 + 1000 and holds the continuation
// back until after the prompts. Without a person at the cue nothing is scored and the continuation
// is notified at once.
void GMLevel::updateReward(const Callback& continuation) {
    auto* person = gs.bHumanShooter ? dynamic_cast<PlayerHuman*>(gs.shooter) : nullptr;
    if (!person) return notify(continuation);

    if (gs.bPotted) {
        countPottingShot();
        award(*person, "Goal", kPointsPerBall * static_cast<int>(gs.pottedBalls.size()));
        if (gs.bCueBallCushionFirst) award(*person, "Reflect", kBankPoints);
        if (!fellThisShot(gs.firstHitBall)) award(*person, "Lucky", kCombinationPoints);
    } else {
        comboCount = 0;
    }
    if (!continuation) return;
    award(*person, "Winner", kWinPoints);
    award(*person, "Perfect", kPerfectPoints);
    person->setPerfect(true);
    Toast::runAfterPrompt(gameScene, continuation);
}
