#pragma once

#include <map>

#include "Classes/ai/PlayerAI.h"
#include "Classes/ai/ShotMath.h"
#include "tests/support/PlayTest.h"

namespace test {

/// A computer player at a real table on which no referee gives turns or judges, so that a test lays the balls
/// out and sees a shot through.
template <class Computer>
class ComputerTest : public PlayTest {
protected:
    /// Pixels by ball number.
    using Layout = std::map<BallNum, engine::Vec2>;

    void start(GameRule rule) {
        play(GameMode::Match, rule);
        game->gm->stopPlay();
        table->ballStopCallback = nullptr;
        robot = std::make_unique<Computer>(game);
        Global::gs = {.shooter = robot.get()};
        Global::opponentInfo.aiSkill.set(0);
    }

    void TearDown() override {
        robot.reset();
        PlayTest::TearDown();
    }

    void layOut(const Layout& layout, const std::vector<BallNum>& targets) const {
        leaveOnly(layout);
        robot->targetBalls.clear();
        for (const BallNum number : targets) robot->targetBalls.push_back(ball(number));
    }

    /// Spreads all the balls over the table at random.
    void scatter() const {
        for (Ball* any : table->balls) {
            do {
                any->setBallPosition(ShotMath::randomTablePoint());
            } while (table->isOverlap(any->getBodyPosition(), any));
        }
    }

    /// Leaves what happened in `Global::gs`.
    void seeThrough(const GoodShot& shot) const {
        game->gm->initGameState(false);
        robot->shotBall(shot);
        runSeconds(0.6f);
        runUntil([&] { return !table->bRunning; });
    }

    std::unique_ptr<Computer> robot;
};

}  // namespace test
