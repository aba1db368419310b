/*
 * Judges 9-ball, where both players always share the same single target, the lowest ball left.
 * juge() compares the first hit with the target set before the shot, returns the nine after a
 * foul, and only then looks for the new lowest ball. The two players also use the same thumbnail
 * images, so changes to the row are made through localPlayer alone.
 */
#include "Classes/rules/GameManagerNine.h"

#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Player.h"

using namespace engine;
using Global::gs;

namespace {

constexpr int kHoleTag = 1000;

}  // namespace

GameManagerNine::GameManagerNine(GameScene* scene) : VersusManager(scene, "csb/Header9.csb") {
    // Nine object balls and the cue ball make 10.
    ballCount = kNineBallNum + 1;
}

void GameManagerNine::setUpPanels(Node* header) {
    assignPanels(header->child("pnl_left"), header->child("pnl_right"));
    localPlayer->setPnlBallTips(header->child("pnl_ball"));
    opponentPlayer->setPnlBallTips(localPlayer->pnlBallTips);
    localPlayer->createBallImages();
    opponentPlayer->ballImages = localPlayer->ballImages;
    for (Sprite* hole : addHoles(header->child("pnl_ball_back"), kNineBallNum, localPlayer->ballThumbCount)) {
        hole->setTag(kHoleTag);
    }
}

void GameManagerNine::initBalls() {
    addBalls(nineBallRack());
}

void GameManagerNine::initGame() {
    VersusManager::initGame();
    localPlayer->showAllBallImages(kNineBallNum);
}

void GameManagerNine::resetBall(Ball* ball) {
    VersusManager::resetBall(ball);
    // A ball that returns to the table needs its thumbnail back in the shared row.
    localPlayer->showBallImage(ball->number);
}

Ball* GameManagerNine::lowestBall() const {
    for (BallNum number = 1; number <= kNineBallNum; ++number) {
        if (ballsByNumber[number]->bOnTable) return ballsByNumber[number];
    }
    return nullptr;
}

// With no ball left, both lists end up empty, so juge() tests for that before it reads the front.
void GameManagerNine::updateBallList() {
    localPlayer->targetBalls.clear();
    if (Ball* lowest = lowestBall()) localPlayer->targetBalls.push_back(lowest);
    opponentPlayer->targetBalls = localPlayer->targetBalls;
}

void GameManagerNine::juge() {
    if (!bGameRunning) return;
    if (gs.firstHitBall) {
        const std::vector<Ball*>& targets = attackPlayer->targetBalls;
        gs.bNoBallHit = false;
        gs.bWrongFirstBall = targets.empty() || gs.firstHitBall != targets.front();
    }
    const bool foul = isPoolFoul();
    // Comes before updateBallList(), so that the nine counts as on the table again. If it was the
    // last ball, the next player would otherwise have no target. Other balls potted in a foul are
    // not returned here.
    if (foul && gs.bNinePotted) resetBall(ballsByNumber[kNineBallNum]);
    updateBallList();

    if (foul) {
        // Tested first, so a nine that falls on a foul cannot win.
        punishOrdinaryFoul();
    } else if (gs.bPotted && (gs.bNinePotted || !lowestBall())) {
        winAfterPrompts();
        localPlayer->hideAllBallImages();
    } else {
        playOn(gs.bPotted);
    }
}

void GameManagerNine::saveData(Player* winner) {
    GameSaveData& saved = Global::gameSaveData;
    recordGame(winner, {saved.ball9Wins, saved.ball9Losses, saved.ball9BestCombo, saved.ball9BestScore});
}
