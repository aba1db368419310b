/*
 * Keeps a practice table going by moving balls between three lists. rack() scatters the balls, and
 * after a shot juge() replaces a potted cue ball, retires the potted balls, turns virtual balls
 * real and may bring new virtual ones back before the next shot. Random placement goes through
 * isOverlap(), which reads the lists, so they must be up to date whenever a spot is sought.
 */
#include "Classes/rules/GMTraining.h"

#include <algorithm>

#include "Classes/platform/Tool.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Fonts.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Label.h"

using namespace engine;
using Global::gs;

namespace {

constexpr float kClearance = 0.2f;
constexpr std::size_t kBallsOffBeforeReturn = 7;
constexpr int kBallsReturned = 2;
constexpr float kTitleSize = 64;

Ball* takeFirst(std::vector<Ball*>& balls) {
    Ball* first = balls.front();
    balls.erase(balls.begin());
    return first;
}

}  // namespace

void GMTraining::initPlayer() {
    if (clearPlayers()) return;
    seatSinglePerson();
    gameScene->setHeader(
        Tool::createLabel(LanguageUtils::getRcString("strGameTrainingMode"), Fonts::kRegular, kTitleSize));
}

void GMTraining::initGame() {
    GMBase::initGame();
    setNeedReplaceCueBall(false);
    resetCueBall();
}

void GMTraining::rack() {
    putBallsHome();
    onTableBalls.clear();
    offTableBalls.clear();
    virtualBalls.clear();
    for (Ball* ball : ballsByNumber) {
        // A ball is listed only after it is placed, so its spot is tested against the balls placed
        // before it.
        ball->setBallPosition(freeSpot());
        onTableBalls.push_back(ball);
    }
}

void GMTraining::juge() {
    // The cue ball goes first, while the virtual balls are still listed and keep their places
    // clear. quitUnreal() must come before playOn(): balls made virtual there would otherwise turn
    // real before a shot was played.
    if (gs.bCueBallPotted) resetCueBall();
    retirePottedBalls();
    quitUnreal();
    playOn();
}

void GMTraining::retirePottedBalls() {
    for (Ball* ball : gs.pottedBalls) {
        // The result of the erase guards the move, so a ball that is not in onTableBalls cannot
        // enter the second list.
        if (ball->number != kCueBallNum && std::erase(onTableBalls, ball) > 0) offTableBalls.push_back(ball);
    }
}

void GMTraining::playOn() {
    makeUnreal();
    setNeedReplaceCueBall(false);
    continueAttack();
}

// --- Free spots

bool GMTraining::isOverlap(Vec2 position) const {
    // With a ball radius of 10 the margin is 10.2: a centre must stay that far from the edges and
    // more than 20.4 from other centres. A distance of exactly 20.4 still counts as an overlap.
    const float margin = Global::poolConfig.ballRadius + kClearance;
    const Rect allowed{{margin, margin}, playArea() - Size{2 * margin, 2 * margin}};
    const auto isNear = [&](const Ball* ball) { return ball->position().distanceTo(position) <= 2 * margin; };
    // A ball potted in this shot may still be listed, and its position is then one in the gutter.
    const auto blocks = [&](const Ball* ball) { return ball->bOnTable && isNear(ball); };
    return !allowed.contains(position) || std::ranges::any_of(onTableBalls, blocks) ||
           std::ranges::any_of(virtualBalls, isNear);
}

Vec2 GMTraining::randomSpot() const {
    // Drawn in its own statement because C++ leaves the order of evaluating arguments open; this
    // way x takes the first random number.
    const float shareX = random::libcUnit();
    return playArea().at(shareX, random::libcUnit());
}

Vec2 GMTraining::freeSpot() const {
    Vec2 spot = randomSpot();
    while (isOverlap(spot)) spot = randomSpot();
    // Reached only when a draw finds a free place, so the table must have room for one more ball.
    return spot;
}

void GMTraining::resetCueBall() {
    resetBall(table()->cueBall, freeSpot(), gameScene, true);
    GameUI::getInstance()->takeAimToNearestBall();
}

// --- Virtual balls

void GMTraining::makeUnreal() {
    // At seven balls off, the two potted longest ago return and five stay. Each is listed once
    // placed, so the second keeps clear of the first.
    if (offTableBalls.size() < kBallsOffBeforeReturn) return;
    for (int i = 0; i < kBallsReturned; ++i) {
        Ball* ball = takeFirst(offTableBalls);
        ball->setVirtual(freeSpot());
        virtualBalls.push_back(ball);
    }
}

void GMTraining::quitUnreal() {
    log("virtual:{}, intable:{}, pot:{}", virtualBalls.size(), onTableBalls.size(), gs.pottedBalls.size());
    while (!virtualBalls.empty()) {
        // Taken off the list before the test, as its own place would otherwise count as occupied.
        Ball* ball = takeFirst(virtualBalls);
        Vec2 spot = ball->position();
        while (isOverlap(spot)) {
            const Vec2 cueBall = table()->cueBall->position();
            log("overlap:({:f}, {:f}), cueball:({:f}, {:f})", spot.x, spot.y, cueBall.x, cueBall.y);
            spot = randomSpot();
        }
        ball->quitUnreal(spot);
        onTableBalls.push_back(ball);
    }
}
