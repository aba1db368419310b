/*
 * Runs one side of the match: its turns, its shots and its score. attack opens a turn and
 * attackFinished closes it; online, a clock runs between the two, and timeOver plays a shot at
 * random when it runs out. That shot and the prepared one in shotBall both go through GameUI,
 * which is set up first and told to shoot last.
 */
#include "Classes/table/Player.h"

#include <algorithm>

#include "Classes/ai/GoodShot.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/Cue.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

/// Pixels; farther than any two balls can be apart.
constexpr float kBeyondTheTable = 9999;
/// What a shot that the clock forces has at least.
constexpr float kLeastForce = 1;
// Radians, just short of a full turn.
constexpr float kRandomAimRange = 6.282f;

}  // namespace

Player::Player(GameScene* scene) : game(scene) {
    turnTimer.name = "player progress";
}

Player::~Player() {
    // Zero means that no countdown sound is playing. Otherwise it is stopped here so that it does
    // not outlast the player.
    if (countDownSoundId_ != 0) audio().stopEffect(countDownSoundId_);
}

void Player::clear() {
    targetBalls.clear();
    maxCombo = combo = pottedCount = foulCount = 0;
    perfect = false;
    ballType = BallType::Open;
    clearPanel();
    score = 0;
    // Stopped before the text is reset, or a count still running could write over the 0.
    if (scoreLabel) scoreLabel->unschedule(kCountUpKey);
    setLblScoreString("0");
}

void Player::attack() {
    bAttackFinished = false;
    if (opponent) opponent->setTipsVisible(false);
    setTipsVisible(true);
    if (Global::bOnlineMode) startTurnClock();
}

void Player::attackFinished() {
    bAttackFinished = true;
    // Offline, attack never started the clock, so there is nothing to stop.
    if (!Global::bOnlineMode) return;
    turnTimer.unschedule();
    stopCountSecond();
}

void Player::timeOver() {
    if (!bInControl) return;
    GameUI* driver = GameUI::getInstance();
    driver->setTouchEnabled(false);
    // shootBall does nothing without force, so a force of 0 becomes 1. A larger one that the
    // player has already set is kept.
    driver->setForce(std::max(driver->force, kLeastForce));
    driver->setSightAngle(random::unit() * kRandomAimRange);
    driver->shootBall();
    attackFinished();
}

void Player::shotBall(const GoodShot& shot) {
    GameUI* driver = GameUI::getInstance();
    // The ball is placed before aiming, since the angle to a point depends on where the cue ball
    // lies.
    if (Global::gs.bBallInHand) driver->cueBall->setBallPosition(shot.cueBallPos);
    // The aim point is in metres and the driver takes pixels.
    driver->setSightAngleForPos(toPixels(shot.aimPoint));
    driver->setShotPoint(shot.shotPoint);
    driver->setForce(shot.force);
    driver->shootBall();
}

void Player::takeOwnCue() {
    Cue* cue = game->table->cueBall->cue;
    cue->setCueId(Global::localPlayerInfo.getCueIdUsing());
    cue->aimingLineAddition = Global::localPlayerInfo.getLongAiminglineLen();
}

Ball* Player::getNearestBall(const Ball* from, const std::vector<Ball*>& candidates) {
    Ball* nearest = nullptr;
    float least = kBeyondTheTable;
    for (Ball* ball : candidates) {
        // `from` may be among the candidates and would win at distance 0. If no other candidate is
        // on the table, the result is null.
        if (ball == from || !ball->bOnTable) continue;
        const float distance = ball->position().distanceTo(from->position());
        if (distance < least) {
            least = distance;
            nearest = ball;
        }
    }
    return nearest;
}

Ball* Player::getNearestObjectBall() const {
    return getNearestBall(game->table->cueBall, targetBalls);
}

void Player::setScoreUi(Node* label) {
    scoreLabel = label;
    // Setting the current score again fills the new label at once.
    setScore(score);
}

void Player::setLblScoreString(const std::string& text) {
    // The cast gives null both for a missing label and for a node that is not a Text, and the text
    // is then dropped.
    if (auto* label = dynamic_cast<Text*>(scoreLabel)) label->setText(text);
}

void Player::addScore(int points) {
    setScore(score + points);
}

void Player::setScore(int points) {
    score = points;
    setLblScoreString(formatScore(score));
}

std::string Player::formatScore(int points) const {
    return std::to_string(points);
}
