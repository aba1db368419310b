/*
 * Runs a match from the set-up to the result. `newGame` prepares everything through `initGame`,
 * picks the breaker and lets `startGame` hand over the first turn. After a shot `juge` reads `gs`
 * and repeats the turn, continues it or ends the game. `initGameState` wipes the shot's record, so
 * whatever judges or rewards a shot must run before it. Steps that run later are tied to the
 * current play by `playToken_`.
 */
#include "Classes/rules/GMBase.h"

#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/PlayerHuman.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Toast.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;
using Global::gs;

namespace {

constexpr char kStartAnimName[] = "startAnim";
constexpr int kStartAnimZ = 100;
constexpr float kStartAnimSeconds = 1;

bool isPerson(const Player* player) {
    return player && player->getPlayerType() == PlayerType::Human;
}

}  // namespace

GMBase::GMBase(GameScene* scene) : gameScene(scene), playToken_(std::make_shared<char>()) {}

// `gs` outlives the referee, so pointers to its players and balls must not stay behind.
GMBase::~GMBase() {
    gs.pottedBalls.clear();
    gs.ownPottedBalls.clear();
    gs.shooter = nullptr;
    gs.firstHitBall = nullptr;
}

// --- The life of a game

void GMBase::newGame() {
    initGame();
    // Without an opponent the local player always breaks; otherwise the chance is about even.
    breakPlayer = opponentPlayer && random::libcUnit() > 0.5f ? opponentPlayer : localPlayer;
    startGame();
}

void GMBase::newGame(Player* breaker) {
    initGame();
    breakPlayer = breaker ? breaker : localPlayer;
    startGame();
}

void GMBase::initGame() {
    // Pending steps of the last game must be dead before the balls and players change under them.
    stopPlay();
    rack();
    initPlayer();
    bGameRunning = true;
    initGameState(true);
    comboCount = 0;
    // With no previous shooter, `showPlayerToast` announces the next turn as a break.
    attackPlayer = nullptr;
    // Needs both the racked balls and the seated local player.
    updateBallList();
    setNeedReplaceCueBall(true);

    GameUI& driver = *GameUI::getInstance();
    driver.takeAimToNearestBall();
    Toast::clear();
    driver.setForce(0);
    driver.setShotPoint({});
}

void GMBase::startGame() {
    if (bShowStartAnim) {
        // The raw `this` relies on `stopPlay`, which removes the animated sprite by its name and
        // the continuation with it.
        showStartAnim([this] { attack(breakPlayer); });
    } else {
        attack(breakPlayer);
    }
}

void GMBase::showStartAnim(const Callback& continuation) {
    GameUI::getInstance()->setTouchEnabled(false);
    Sprite* ready = Sprite::fromFrame("kelto_game_ready0.png");
    LanguageUtils::setSpriteForMuiltLanguage(ready, "kelto_game_ready0");
    ready->setName(kStartAnimName);
    ready->setPosition(director().visibleSize().center());
    gameScene->addChild(ready, kStartAnimZ);
    ready->run(
        act::sequence(act::together(act::scaleTo(kStartAnimSeconds, 2), act::fadeOut(kStartAnimSeconds)),
                      act::call(continuation), act::removeSelf()));
}

void GMBase::stopPlay() {
    // Dropping the only strong reference expires the token that wrapped steps watch.
    playToken_ = std::make_shared<char>();
    gameScene->removeChildByName(kStartAnimName);

    // The force goes first: switching off a power bar that is being dragged would strike.
    GameUI& driver = *GameUI::getInstance();
    driver.cancelShot();
    if (!table()->bRunning) driver.setTouchEnabled(false);
    for (const auto& player : players_) {
        player->bInControl = false;
        player->attackFinished();
    }
}

// The step holds only a weak reference, so it also does nothing once the referee is destroyed.
Callback GMBase::inThisGame(Callback step) const {
    return [token = std::weak_ptr(playToken_), step = std::move(step)] {
        if (!token.expired()) notify(step);
    };
}

void GMBase::finishGame(Player* winner) {
    saveData(winner);
    bGameRunning = false;
    // The result is opened before the match score goes up.
    gameScene->result(winner);
    if (Global::bOnlineMode && Global::gRule != GameRule::Snooker) winner->setScore(winner->score + 1);
}

void GMBase::saveData(Player* /*winner*/) {}

void GMBase::juge() {
    if (!bGameRunning) return;
    setNeedReplaceCueBall(gs.bCueBallPotted);
    // A potted cue ball breaks the combo even if another ball fell with it.
    if (gs.bCueBallPotted || !gs.bPotted) comboCount = 0;

    if (!gs.bPotted) {
        // A miss costs the perfect game but not the turn, since this mode has one person.
        localPlayer->perfect = false;
        initGameState(false);
        attack(attackPlayer);
    } else if (attackPlayer->pottedCount == std::ssize(attackPlayer->targetBalls)) {
        // The game is closed before the prompts start, so a further `juge` returns at once. The
        // result waits for the prompts and is dropped if play is stopped meanwhile.
        bGameRunning = false;
        updateReward(inThisGame([this] { gameScene->result(attackPlayer); }));
        attackPlayer->hideAllBallImages();
    } else {
        continueAttack();
    }
}

// --- Turns

void GMBase::initGameState(bool isBreak) {
    // Only the named fields survive or get a value here; the others, such as `firstHitBall`,
    // return to their defaults. Ball in hand is carried over because `juge` sets it before this
    // call.
    gs = {.bHumanShooter = gs.bHumanShooter,
          .bBreak = isBreak,
          .bBallInHand = gs.bBallInHand,
          .bNoBallHit = true,
          .pottedBalls = {},
          .ownPottedBalls = {},
          .shooter = gs.shooter};
}

void GMBase::updateBallList() {
    localPlayer->targetBalls = table()->balls;
    std::erase(localPlayer->targetBalls, table()->cueBall);
}

void GMBase::setNeedReplaceCueBall(bool inHand) {
    gs.bBallInHand = inHand;
    if (inHand) GameUI::getInstance()->resetCueBall();
}

void GMBase::attack(Player* player) {
    beginTurn(player);
    player->attack();
}

void GMBase::beginTurn(Player* player) {
    // The toast compares the new player with the previous shooter, so it must come before
    // `attackPlayer` changes.
    showPlayerToast(player);
    focusPlayerUi(player);
    gs.shooter = attackPlayer = player;
}

void GMBase::continueAttack() {
    // The reward reads the potted balls, which the next line clears. The empty continuation says
    // that the shot did not win.
    updateReward({});
    initGameState(false);
    attack(attackPlayer);
}

void GMBase::switchAttack() {
    // `bHumanShooter` still describes the player who has just shot. Losing the turn after a first
    // pot ends the perfect game.
    if (gs.bHumanShooter && attackPlayer->maxCombo > 0) attackPlayer->perfect = false;
    attackPlayer->combo = comboCount = 0;
    initGameState(false);
    // A player without an opponent simply gets the turn again.
    attack(attackPlayer->opponent ? attackPlayer->opponent : attackPlayer);
}

// --- Players

Player* GMBase::getHuman() {
    if (isPerson(localPlayer)) return localPlayer;
    return isPerson(opponentPlayer) ? opponentPlayer : nullptr;
}

void GMBase::initPlayer() {
    // Players already seated are kept for the next game, so the header is loaded only once.
    if (clearPlayers()) return;
    PlayerHuman* person = seatSinglePerson();
    person->setScoreUi(loadHeader("csb/HeaderExtre.csb")->child("fnt_score"));
    // The person is their own opponent, so a passed turn comes back to them.
    person->setOpponent(person);
}

// `players_` owns both; the public pointers only refer to them. `local` must not be null.
void GMBase::seatPlayers(std::unique_ptr<Player> local, std::unique_ptr<Player> opponent) {
    localPlayer = players_.emplace_back(std::move(local)).get();
    if (!opponent) return;
    opponentPlayer = players_.emplace_back(std::move(opponent)).get();
    localPlayer->setOpponent(opponentPlayer);
    opponentPlayer->setOpponent(localPlayer);
}

PlayerHuman* GMBase::seatSinglePerson() {
    seatPlayers(std::make_unique<PlayerHuman>(gameScene), nullptr);
    return static_cast<PlayerHuman*>(localPlayer);
}

bool GMBase::clearPlayers() {
    for (const auto& player : players_) player->clear();
    return !players_.empty();
}
