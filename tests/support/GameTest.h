#pragma once

#include <functional>
#include <vector>

#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/GameRule.h"
#include "Classes/table/BallNum.h"
#include "tests/support/UiTest.h"

namespace test {

/// What happened in a shot, for a referee to judge without any physics.
struct Shot {
    static constexpr BallNum kNothing = -1;

    BallNum firstHit = kNothing;
    std::vector<BallNum> potted = {};
    int cushions = 1;
};

/// A test on the game screen.
class GameTest : public UiTest {
protected:
    /// Enters a game that the person breaks, and waits for that turn.
    void start(GameMode mode, GameRule rule = GameRule::Free);
    /// Reports the shot to the table's bookkeeping and has it judged. Returns once the next turn or the
    /// result has come; a computer player is kept from shooting.
    void play(const Shot& shot);
    /// False when the condition has not come true in that much game time.
    static bool runUntil(const std::function<bool()>& condition, float seconds = 30);

    /// The first ball of that number that is on the table, else the last.
    Ball* ball(BallNum number) const;
    Player& person() const { return *gm->localPlayer; }
    Player& robot() const { return *gm->opponentPlayer; }
    bool isPersonsTurn() const { return gm->attackPlayer == gm->localPlayer; }
    static std::vector<BallNum> numbersOf(const std::vector<Ball*>& balls);
    /// The numbers of the thumbnails that the player's row shows.
    static std::vector<BallNum> thumbnailsOf(const Player& player);

    GameScene* game = nullptr;
    GMBase* gm = nullptr;
};

}  // namespace test
