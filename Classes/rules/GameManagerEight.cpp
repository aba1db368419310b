/*
 * Judges 8-ball from the flags and potted balls of the last shot and from each player's
 * targetBalls. While the table is open, these lists hold both groups; chooseGroups() narrows them
 * to one group each, and putClearedPlayersOnEight() replaces the list of a player with seven
 * potted balls by the eight alone. The front of the list therefore tells whether a player is on
 * the eight, and juge() must read it before the lists are changed.
 */
#include "Classes/rules/GameManagerEight.h"

#include <algorithm>

#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Player.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Toast.h"

using namespace engine;
using Global::gs;

namespace {

constexpr int kEarlyEightPenalty = 200;

bool isOnEight(const Player& player) {
    return !player.targetBalls.empty() && player.targetBalls.front()->number == kEightBallNum;
}

/// On the open table that is every ball but the eight.
bool belongsTo(const Ball& ball, BallType group) {
    const BallType own = groupOf(ball.number);
    return own != BallType::Open && (group == BallType::Open || own == group);
}

}  // namespace

GameManagerEight::GameManagerEight(GameScene* scene) : VersusManager(scene, "csb/Header8.csb") {}

void GameManagerEight::setUpPanels(Node* header) {
    setUpOwnRows(header, kBallsPerGroup);
}

void GameManagerEight::updateBallList() {
    for (Player* player : {localPlayer, opponentPlayer}) {
        // Potted balls stay in the list, which chooseGroups() needs to count them.
        player->targetBalls = table()->balls;
        std::erase_if(player->targetBalls,
                      [player](Ball* ball) { return !belongsTo(*ball, player->ballType); });
    }
}

void GameManagerEight::juge() {
    if (!bGameRunning) return;
    if (gs.firstHitBall) {
        gs.bNoBallHit = false;
        gs.bWrongFirstBall = isWrongFirstBall(*gs.firstHitBall);
    }
    const bool foul = isPoolFoul();
    // Noted before putClearedPlayersOnEight() updates the targets. A player who pots the seventh
    // ball of the group and the eight in one shot was not yet on the eight, so the shot loses.
    const bool wasOnEight = isOnEight(*attackPlayer);
    const bool open = attackPlayer->ballType == BallType::Open;
    if (!open) putClearedPlayersOnEight();

    // On the open table an early eight does not end the game: the balls are racked again and the
    // foul is punished instead.
    if (gs.bEightPotted && open) {
        rack();
        punishFoul("strGameIllegally1", kEarlyEightPenalty);
    } else if (gs.bEightPotted) {
        judgeEightBall(wasOnEight && !foul);
    } else if (foul) {
        punishOrdinaryFoul();
    } else if (open) {
        // Pots on the break keep the table open. The eight cannot be the ball that decides the
        // groups, because the branches above have dealt with it.
        if (gs.bPotted && !gs.bBreak) chooseGroups(*gs.pottedBalls.front());
        playOn(gs.bPotted);
    } else {
        playOn(gs.bOwnBallPotted);
    }
}

bool GameManagerEight::isWrongFirstBall(const Ball& firstHit) const {
    if (isOnEight(*attackPlayer)) return firstHit.number != kEightBallNum;
    return !belongsTo(firstHit, attackPlayer->ballType);
}

void GameManagerEight::judgeEightBall(bool legal) {
    if (!legal) return finishGame(attackPlayer->opponent);
    winAfterPrompts();
    attackPlayer->hideAllBallImages();
}

void GameManagerEight::chooseGroups(const Ball& firstPotted) {
    const bool solids = groupOf(firstPotted.number) == BallType::Solids;
    attackPlayer->setBallType(solids ? BallType::Solids : BallType::Stripes);
    attackPlayer->opponent->setBallType(solids ? BallType::Stripes : BallType::Solids);
    // Must follow both setBallType() calls, since the lists are filtered by each player's type.
    updateBallList();

    // The pots of the open table have not been counted for anybody yet.
    for (Player* player : {localPlayer, opponentPlayer}) {
        // Counts from the table, not from this shot: if three solids and one stripe are down by
        // now, the players start with 3 and 1.
        player->pottedCount =
            static_cast<int>(std::ranges::count(player->targetBalls, false, &Ball::bOnTable));
    }
    // A group may already be complete after these counts, in which case showGroup() below shows
    // the eight for that player.
    putClearedPlayersOnEight();
    for (Player* player : {localPlayer, opponentPlayer}) showGroup(*player);
    if (const Player* person = getHuman()) {
        Toast::showBallTypeSelect(gameScene, person->ballType == BallType::Solids);
    }
}

void GameManagerEight::showGroup(Player& player) {
    for (const Ball* ball : player.targetBalls) {
        if (ball->bOnTable) player.showBallImage(ball);
    }
}

void GameManagerEight::putClearedPlayersOnEight() {
    for (Player* player : {localPlayer, opponentPlayer}) {
        if (player->pottedCount == kBallsPerGroup) player->targetBalls = {ballsByNumber[kEightBallNum]};
    }
}

void GameManagerEight::saveData(Player* winner) {
    GameSaveData& saved = Global::gameSaveData;
    recordGame(winner, {saved.ball8Wins, saved.ball8Losses, saved.ball8BestCombo, saved.ball8BestScore});
}
