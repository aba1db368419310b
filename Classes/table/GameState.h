#pragma once

#include <vector>

class Ball;
class Player;

/// The record of the shot being played, `Global::gs`. The manager resets it for each turn, the contacts
/// fill it while the balls run, and the referee reads it when they rest. It owns nothing.
struct GameState {
    bool bHumanShooter = false;
    bool bBreak = false;
    bool bBallInHand = false;

    // The referee's findings.
    bool bNoBallHit = false;
    bool bWrongFirstBall = false;

    bool bPotted = false;         ///< Any ball, the cue ball included.
    bool bOwnBallPotted = false;  ///< 8-ball with groups only.
    bool bCueBallPotted = false;
    bool bEightPotted = false;
    bool bNinePotted = false;
    bool bCushionHit = false;
    bool bCueBallCushionFirst = false;  ///< The cue ball met a cushion before any ball.
    int cushionCount = 0;
    Ball* firstHitBall = nullptr;
    std::vector<Ball*> pottedBalls;     ///< In the order of falling, the cue ball included.
    std::vector<Ball*> ownPottedBalls;  ///< Those of the shooter's 8-ball group.
    Player* shooter = nullptr;
};
