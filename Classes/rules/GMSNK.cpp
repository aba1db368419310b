/*
 * Plays snooker as a chain of turns. attack() opens a turn and derives its targets from the ones
 * the player had before; after the shot, juge() checks the first ball hit and the potted balls
 * against them, then scores, passes the turn or gives the opponent a penalty. bColoursPhase ties
 * the two together: nextTargets() sets it when a turn begins without reds, and from then on juge()
 * leaves legally potted colours off the table.
 */
#include "Classes/rules/GMSNK.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/GameState.h"
#include "Classes/table/PlayerHuman.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Toast.h"

using namespace engine;
using Global::gs;

namespace {

constexpr int kThumbnailSlots = 6;
constexpr float kSpread = 0.04f;
constexpr int kLeastPenalty = 4;
constexpr int kFoulsThatLose = 3;
constexpr int kAllColours = 2 + 3 + 4 + 5 + 6 + 7;
constexpr float kComboPerStar = 12;
constexpr float kScorePerStar = 50;

bool startsWithRed(const std::vector<Ball*>& balls) {
    return !balls.empty() && balls.front()->number == kRedNum;
}

// Keeps the order of the range, on which nextTargets() relies to find the lowest colour in front.
template <class Iterator>
std::vector<Ball*> thoseOnTable(Iterator first, Iterator last) {
    std::vector<Ball*> balls;
    std::copy_if(first, last, std::back_inserter(balls), [](const Ball* ball) { return ball->bOnTable; });
    return balls;
}

}  // namespace

GMSNK::GMSNK(GameScene* scene) : VersusManager(scene, "csb/HeaderSNK.csb") {}

void GMSNK::setUpPanels(Node* header) {
    setUpOwnRows(header, kThumbnailSlots);
}

void GMSNK::initGame() {
    VersusManager::initGame();
    // If it stayed set from the last frame, juge() would not respot colours while reds remain.
    bColoursPhase = false;
}

// --- Balls

void GMSNK::initBalls() {
    addBalls(snookerRack());
    // The copy does not check bounds, so the rack may hold at most kRedCount reds.
    std::ranges::copy_if(table()->balls, reds.begin(),
                         [](const Ball* ball) { return ball->number == kRedNum; });
}

void GMSNK::rack() {
    putBallsHome();
    spreadBalls(kSpread);
}

std::vector<Ball*> GMSNK::redsOnTable() const {
    return thoseOnTable(reds.begin(), reds.end());
}

std::vector<Ball*> GMSNK::coloursOnTable() const {
    return thoseOnTable(ballsByNumber.begin() + kYellowNum, ballsByNumber.begin() + kBlackNum + 1);
}

bool GMSNK::sortByBallNum(Ball* a, Ball* b) {
    return a->number > b->number;
}

// Tries the ball's own spot, then the free spot of the highest colour: a blue whose spot is
// covered goes to the black spot if that is open. If all six are covered, the base class places
// it. Reds are left where they are.
void GMSNK::resetBall(Ball* ball) {
    if (ball->number < kYellowNum) return;
    const auto isFree = [&](Vec2 spot) { return !table()->isOverlap(toMetres(spot), ball); };
    ball->reset();
    if (isFree(ball->homePos)) return;
    for (BallNum colour = kBlackNum; colour >= kYellowNum; --colour) {
        const Vec2 spot = ballsByNumber[colour]->homePos;
        if (isFree(spot)) return ball->setBallPosition(spot);
    }
    VersusManager::resetBall(ball);
}

void GMSNK::respotColours() {
    for (BallNum colour = kBlackNum; colour >= kYellowNum; --colour) {
        if (!ballsByNumber[colour]->bOnTable) resetBall(ballsByNumber[colour]);
    }
}

// --- Turns

void GMSNK::attack(Player* player) {
    beginTurn(player);
    updateBallList();
    player->attack();
}

// Must run once per turn, since each call moves the sequence on: a player without targets gets the
// reds, and a second call would turn them into colours. Clearing the opponent's list makes their
// next turn start from the reds again.
void GMSNK::updateBallList() {
    if (!attackPlayer) return;
    attackPlayer->opponent->targetBalls.clear();
    attackPlayer->opponent->hideAllBallImages();
    attackPlayer->targetBalls = nextTargets();
    attackPlayer->hideAllBallImages([player = attackPlayer] {
        if (startsWithRed(player->targetBalls)) return player->showBallImage(kRedNum);
        for (const Ball* colour : player->targetBalls) player->showBallImage(colour);
    });
}

// After the last red, the player still gets a free choice of colour with bColoursPhase false, so
// juge() puts that colour back if it falls. The call after that finds no reds, sets the flag and
// keeps only the lowest colour.
std::vector<Ball*> GMSNK::nextTargets() {
    if (startsWithRed(attackPlayer->targetBalls)) return coloursOnTable();
    std::vector<Ball*> targets = redsOnTable();
    if (!targets.empty()) return targets;

    bColoursPhase = true;
    targets = coloursOnTable();
    if (!targets.empty()) targets.resize(1);
    return targets;
}

// --- Verdicts

void GMSNK::juge() {
    if (!bGameRunning) return;
    gs.bBreak = false;
    if (!bColoursPhase) respotColours();
    gs.bNoBallHit = !gs.firstHitBall;
    gs.bWrongFirstBall = std::ranges::count(attackPlayer->targetBalls, gs.firstHitBall) == 0;
    // A shot that hit nothing matches no target and ends here, so isLegalPot() and scorePot() can
    // rely on firstHitBall.
    if (gs.bWrongFirstBall || gs.bCueBallPotted || !isLegalPot()) return judgeFoul();

    setNeedReplaceCueBall(false);
    attackPlayer->foulCount = 0;
    if (gs.bPotted) {
        scorePot();
    } else {
        switchAttack();
    }
}

bool GMSNK::isLegalPot() const {
    // The ball hit first is a target, so it names the one kind of ball that may fall.
    return std::ranges::all_of(gs.pottedBalls,
                               [](const Ball* ball) { return ball->number == gs.firstHitBall->number; });
}

void GMSNK::scorePot() {
    attackPlayer->addScore(gs.firstHitBall->number * static_cast<int>(gs.pottedBalls.size()));
    if (!redsOnTable().empty() || !coloursOnTable().empty()) return continueAttack();
    Player* opponent = attackPlayer->opponent;
    // On equal scores the player who potted the last ball wins.
    endFrame(opponent->score > attackPlayer->score ? opponent : attackPlayer);
}

void GMSNK::judgeFoul() {
    const int foulsInARow = ++attackPlayer->foulCount;
    const bool isLocal = attackPlayer == localPlayer;
    // The third foul in a row ends the frame before any penalty is added. A legal shot sets the
    // count back to 0 in juge().
    if (Global::bOnlineMode && foulsInARow >= kFoulsThatLose) {
        endFrame(attackPlayer->opponent);
        const EncryptedPlayerInfo& loser = isLocal ? Global::localPlayerInfo : Global::opponentInfo;
        return showMessage(
            fmt::format("Player {} lost because of persistent foul play 3 times.", loser.getNickName()));
    }
    if (Global::bOnlineMode && isLocal) {
        showMessage(fmt::format("3 fouls pesistently in a row lead to failure directly. {}/3", foulsInARow));
    }

    // In earlier turns juge() has already respotted the colours. Sorting lets the higher balls
    // claim their spots first.
    if (bColoursPhase) {
        std::ranges::sort(gs.pottedBalls, sortByBallNum);
        for (Ball* ball : gs.pottedBalls) resetBall(ball);
    }
    setNeedReplaceCueBall(gs.bCueBallPotted);

    // Worked out before the turn passes, because the next updateBallList() clears the offender's
    // targets.
    const int penalty = foulPenalty();
    attackPlayer->opponent->addScore(penalty);
    showMessage(gs.bHumanShooter ? fmt::format("You are Foul. Your Opponent's score +{}", penalty)
                                 : fmt::format("Your opponent is Foul. Your score +{}", penalty),
                kFoulRed);
    switchAttack();
}

// Takes the highest of 4, a sole target, the ball hit first and the potted balls. On yellow (2),
// hitting pink (6) first costs 6, and hitting nothing costs 4. With several targets, their values
// do not count.
int GMSNK::foulPenalty() const {
    int penalty = kLeastPenalty;
    if (attackPlayer->targetBalls.size() == 1)
        penalty = std::max(penalty, attackPlayer->targetBalls[0]->number);
    if (gs.firstHitBall) penalty = std::max(penalty, gs.firstHitBall->number);
    for (const Ball* ball : gs.pottedBalls) penalty = std::max(penalty, ball->number);
    return penalty;
}

void GMSNK::endFrame(Player* winner) {
    if (winner->getPlayerType() == PlayerType::Human) updateReward({});
    finishGame(winner);
}

// --- Scores

void GMSNK::updateReward(const Callback& continuation) {
    if (countPottingShot())
        Toast::showPrompt(gameScene, {}, fmt::format("Combo + {}", comboCount), false, {}, {});
    notify(continuation);
}

void GMSNK::saveData(Player* winner) {
    GameSaveData& saved = Global::gameSaveData;
    const auto level = static_cast<std::size_t>(Global::aiLevel);
    recordGame(winner,
               {saved.snookerWins.at(level), saved.snookerLosses.at(level), saved.snookerBestCombo.at(level),
                saved.snookerBestScore.at(level), kComboPerStar, kScorePerStar});
}

// Counts each red as 1 + 7 and then the colours as 27, so 15 reds leave 15 * 8 + 27 = 147. A
// shooter who is on a colour can add 7: after the last red that makes 0 + 27 + 7 = 34. Once the
// colours are played in order, only those still on the table are summed.
int GMSNK::getRemainScore(Player* player) const {
    const int redCount = static_cast<int>(redsOnTable().size());
    const bool atTable = player == gs.shooter;
    if (atTable ? bColoursPhase : redCount == 0) {
        int colours = 0;
        for (const Ball* ball : coloursOnTable()) colours += ball->number;
        return colours;
    }
    const bool onColour = atTable && !player->targetBalls.empty() && !startsWithRed(player->targetBalls);
    return redCount * (kRedNum + kBlackNum) + kAllColours + (onColour ? kBlackNum : 0);
}
