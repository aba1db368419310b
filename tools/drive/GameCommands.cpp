// The commands that enter a game and play it.

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

#include "Classes/ai/PlayerAI.h"
#include "Classes/dialogs/online/WinOLMsgBox.h"
#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/rules/LevelInfo.h"
#include "Classes/rules/OnlineMatch.h"
#include "Classes/scenes/MainScene.h"
#include "Classes/server/Server.h"
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

namespace drive {
namespace {

// What a script asked for, in the terms of `MainScene::enterGameScene`. `level` stays 0 unless the
// mode is Levels.
struct GameChoice {
    GameMode mode;
    GameRule rule;
    AILevel aiLevel = AILevel::Medium;
    bool online = false;
    int level = 0;  ///< From 1.
};

// Reads the whole rest of the line, and so refuses a wrong one before anything in the game has
// changed.
GameChoice readChoice(Words& words) {
    static const std::map<std::string, GameChoice> games{
        {"8ball", {GameMode::Match, GameRule::Ball8}},
        {"9ball", {GameMode::Match, GameRule::Ball9}},
        {"snooker", {GameMode::Match, GameRule::Snooker}},
        {"level", {GameMode::Levels, GameRule::Levels}},
        {"tutorial", {GameMode::Tutorial, GameRule::Free}},
        {"training", {GameMode::Training, GameRule::Free}},
        {"endless", {GameMode::Endless, GameRule::Free}},
        {"editor", {GameMode::Editor, GameRule::Editor}},
    };
    const std::string name = words.word();
    if (!games.contains(name)) throw Failure(fmt::format("there is no game \"{}\"", name));

    // A copy, since the table is shared by all calls and the options below alter the choice.
    GameChoice choice = games.at(name);
    if (choice.mode == GameMode::Levels)
        choice.level = words.integer(1, static_cast<int>(Global::levels.size()));
    // "ai" and "online" are understood only after a match game. After another name they remain as
    // surplus words, and `expectEnd` rejects them.
    if (choice.mode == GameMode::Match && words.take("ai")) {
        choice.aiLevel = static_cast<AILevel>(words.integer(0, static_cast<int>(AILevel::Hard)));
    } else if (choice.mode == GameMode::Match && words.take("online")) {
        choice.aiLevel = AILevel::Hard;
        choice.online = true;
    }
    words.expectEnd();
    return choice;
}

/// Pays the stake of the lowest room, as the match-making dialog would.
void findOpponent(Driver& driver, GameRule rule) {
    // Shared with the callback, because the wait below can throw while the request is still open;
    // an answer that comes later then still has a place to go. Empty means that no answer has
    // come.
    const auto answer = std::make_shared<std::optional<int>>();
    Server::getMatchPlay(static_cast<int>(OnlineLevel::Low), rule != GameRule::Ball8, 0, 0,
                         [answer](int code) { *answer = code; });
    driver.waitUntil([&] { return answer->has_value(); }, "an opponent");
    if (**answer != ResultCode::kSuccess)
        throw Failure(fmt::format("the server refused the match ({})", **answer));
}

// For commands that need a game: throws Failure where `gameScreen` would give null.
GameScene& currentGame() {
    GameScene* game = gameScreen();
    if (!game) throw Failure("no game is being played");
    return *game;
}

void waitForTurn(Driver& driver) {
    driver.waitUntil(isPersonsTurn, "the person's turn");
}

/// The referee judges in the same call in which the force goes back to 0.
void waitForVerdict(Driver& driver) {
    const auto isJudged = [] {
        // A screen that has gone counts as judged too, and is tested first because the rest reads
        // from it. Otherwise the force must be back at 0 and the balls at rest.
        return !gameScreen() || (GameUI::getInstance()->force == 0 && !currentGame().table->bRunning);
    };
    driver.waitUntil(isJudged, "the balls to rest");
}

/// Where balls share a number, as reds do, one that is on the table or off it as preferred.
Ball& findBall(int number, bool preferOnTable) {
    // The first ball with the number is only a fallback; the search goes on for one in the
    // preferred state. If the first red is on the table and the second is off it, `place` gets the
    // second and `remove` the first.
    Ball* found = nullptr;
    for (Ball* ball : currentGame().table->balls) {
        if (static_cast<int>(ball->number) != number) continue;
        if (ball->bOnTable == preferOnTable) return *ball;
        if (!found) found = ball;
    }
    if (!found) throw Failure(fmt::format("there is no ball {}", number));
    return *found;
}

void afterArranging() {
    // Only in 9-ball do the targets follow from the balls on the table alone.
    if (Global::gRule == GameRule::Ball9) currentGame().gm->updateBallList();
    GameUI* controls = GameUI::getInstance();
    // The angle stays as it was; the call is there because the balls around the line of sight have
    // changed.
    controls->updateSight(controls->angle);
}

/// Every shot of the opponent renews the patience.
void waitForTurnOrEnd(Driver& driver) {
    const auto isReady = [] { return !isGameRunning() || isPersonsTurn(); };
    // One round covers one shot: wait until the balls run, then until they rest. Each `waitUntil`
    // counts its patience from 0. Both also stop once the turn comes or the game ends.
    while (!isReady()) {
        driver.waitUntil([&] { return isReady() || ballsRun(); }, "the next shot");
        driver.waitUntil([&] { return isReady() || !ballsRun(); }, "the balls to rest");
    }
}

/// As a returning player sees it.
void enterMenu(Driver& driver) {
    driver.waitUntil(isPastLoading, "the start-up to finish");
    Global::gameSaveData.bFirstMainMenu = false;
    Global::localPlayerInfo.bNewPlayer = false;
    Global::lastModeInMainScene = MenuMode::kAfterLogin;
    BaseScene::goToScene(TargetScene::MainMenu);
    // The start-up screen was already past loading, so without a tick for the change of scene the
    // next wait could be satisfied by the old screen.
    driver.tick();
    driver.waitUntil(isPastLoading, "the menu");
}

}  // namespace

void startGame(Driver& driver, Words& arguments) {
    // The menu is no game and has no entry in the table of `readChoice`, so it is taken out first.
    if (arguments.take("menu")) return enterMenu(driver);
    const GameChoice choice = readChoice(arguments);
    driver.waitUntil(isPastLoading, "the start-up to finish");
    // The menu's rooms play by the last game's rule. As for a player, only an online game may lead back to
    // them, and the first menu's tutorial must not come between.
    Global::lastModeInMainScene = MenuMode::kAfterLogin;
    if (choice.online) {
        Global::gameSaveData.bFirstMainMenu = false;
        // Has to succeed before the scene changes; a refusal throws and no game is entered.
        findOpponent(driver, choice.rule);
    }
    // Scripts count levels from 1 and the save data from 0, so "level 1" stores 0.
    if (choice.level > 0) Global::levelSaveData.currentLevel = choice.level - 1;
    MainScene::enterGameScene(choice.online, choice.mode, choice.rule, choice.aiLevel, OnlineLevel::Low);
    driver.tick();
    driver.waitUntil(gameScreen, "the game's screen");

    GMBase& referee = *currentGame().gm;
    // Gives the break to the person if the opponent has it, so that scripts start alike. A game
    // without an opponent is left alone.
    if (referee.opponentPlayer && referee.breakPlayer != referee.localPlayer)
        referee.newGame(referee.localPlayer);
    waitForTurn(driver);
}

void awaitTurn(Driver& driver, Words&) {
    waitForTurn(driver);
}

void placeBall(Driver&, Words& arguments) {
    // Prefers a ball that is off the table, so placing a shared number again brings back another
    // ball before it moves one that already lies there.
    Ball& ball = findBall(arguments.integer(0, kLastBallNum), false);
    const engine::Vec2 position = arguments.point();
    // Checked before the ball is touched, so a bad position leaves the table as it was.
    if (!engine::Rect({}, currentGame().table->ballLayer->size()).contains(position)) {
        throw Failure("that is off the play area");
    }
    // A ball that is off the table has to be brought back first; the position is set afterwards so
    // that it is the one that lasts.
    if (!ball.bOnTable) ball.reset();
    ball.setBallPosition(position);
    afterArranging();
}

void removeBalls(Driver&, Words& arguments) {
    // Needs at least one number. As `findBall` prefers balls on the table, a number given twice
    // takes off two balls that share it.
    do {
        findBall(arguments.integer(1, kLastBallNum), true).hide();
    } while (!arguments.empty());
    afterArranging();
}

void shoot(Driver& driver, Words& arguments) {
    const float angle = arguments.number();
    const float force = arguments.number();
    const engine::Vec2 spin = arguments.empty() ? engine::Vec2() : arguments.point();
    // Checked here, and not left to `Driver::execute`, because by then the shot would have been
    // played.
    arguments.expectEnd();
    // `waitForVerdict` takes a force of 0 for a shot already judged, so such a shot could not be
    // waited for.
    if (force <= 0) throw Failure("a shot needs force");

    waitForTurn(driver);
    GameUI* controls = GameUI::getInstance();
    // Aim, spin and force all have to be set before `shootBall` plays them.
    controls->setSightAngle(angle);
    controls->setShotPoint(spin);
    controls->setForce(force);
    controls->shootBall();
    waitForVerdict(driver);
}

// A temporary `PlayerAI` plans the shot with the person's targets, and the person's own player
// carries it out. It returns without waiting for the balls, so callers tick before they look at
// the result.
void playBestShot() {
    GameScene& game = currentGame();
    Player* person = game.gm->getHuman();
    PlayerAI helper(&game);
    helper.targetBalls = person->targetBalls;
    // Without set targets, any ball on the table will do except the cue ball.
    if (helper.targetBalls.empty()) {
        std::ranges::copy_if(game.table->balls, std::back_inserter(helper.targetBalls),
                             [&](const Ball* ball) { return ball->bOnTable && ball != game.table->cueBall; });
    }
    person->shotBall(helper.planShot());
}

void autoplay(Driver& driver, Words& arguments) {
    // No number means no limit in practice.
    const int mostShots = arguments.empty() ? INT_MAX : arguments.integer(1, INT_MAX);
    driver.waitUntil(isGameRunning, "a game to run");
    for (int shots = 0; shots < mostShots; ++shots) {
        waitForTurnOrEnd(driver);
        // The wait also ends when the game does, and then there is no turn to play.
        if (!isGameRunning()) return;
        playBestShot();
        // Gets the shot under way; `waitForVerdict` could otherwise find the table still at rest
        // and take the shot for finished.
        driver.tick();
        waitForVerdict(driver);
    }
}

void stageOpponent(Driver&, Words& arguments) {
    GMBase* referee = currentGame().gm;
    // The cast gives null if the referee does not run an online match, which is how an offline
    // game is told apart.
    auto* match = dynamic_cast<OnlineMatch*>(referee);
    if (!match) throw Failure("the game is not online");
    if (arguments.take("drop")) {
        match->connectFail(referee->opponentPlayer);
    } else if (arguments.take("return")) {
        match->connectSuccess(referee->opponentPlayer);
    } else if (arguments.take("flee")) {
        match->flee();
    } else if (arguments.take("ready")) {
        dynamic_cast<WinOLMsgBox&>(*currentGame().getWinMsgBox()).ready(WinOLMsgBox::Side::Opponent);
    } else {
        throw Failure("the opponent can drop, return, flee or get ready");
    }
}

}  // namespace drive
