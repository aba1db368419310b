#pragma once

#include <vector>

#include "tests/support/PlayTest.h"

namespace test {

/// What happened in a shot, for a referee to judge without any physics.
struct Shot {
    static constexpr BallNum kNothing = -1;

    BallNum firstHit = kNothing;
    std::vector<BallNum> potted = {};
    int cushions = 1;
};

/// A test of the referees, which reports shots instead of playing them.
class GameTest : public PlayTest {
protected:
    /// Ends the game before, if any, and waits for the person's break in a new one.
    void start(GameMode mode, GameRule rule = GameRule::Free);
    /// Reports the shot to the table's bookkeeping and has it judged. Returns once the next turn or the
    /// result has come; a computer player is kept from shooting.
    void report(const Shot& shot);

    Player& person() const { return *gm->localPlayer; }
    Player& robot() const { return *gm->opponentPlayer; }
    bool isPersonsTurn() const { return gm->attackPlayer == gm->localPlayer; }
    static std::vector<BallNum> numbersOf(const std::vector<Ball*>& balls);

    GMBase* gm = nullptr;
};

}  // namespace test
