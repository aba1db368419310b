#pragma once

#include <map>

#include "Classes/ai/PlayerAI.h"
#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/Cue.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Table.h"
#include "engine/core/Random.h"
#include "tests/support/UiTest.h"

namespace test {

/// A real table on which no referee gives turns or judges, so that a test lays the balls out and sees a shot
/// through.
class ComputerTest : public UiTest {
protected:
    /// Pixels by ball number.
    using Layout = std::map<BallNum, engine::Vec2>;

    void openTable(GameRule rule) {
        engine::random::pinSeed(7);
        Cue::restoreDefaultCueList();
        Global::gMode = GameMode::Match;
        Global::setGameRule(rule);
        showScreen(GameScene::createScene());
        game = static_cast<GameScene*>(screen);
        table = game->table;
        game->gm->stopPlay();
        table->ballStopCallback = nullptr;
        Global::gs.bBreak = Global::gs.bBallInHand = false;
    }

    Ball* ball(BallNum number) const { return game->gm->ballsByNumber[number]; }

    /// Takes every other ball off the table.
    void layOut(const Layout& layout, Player& player, const std::vector<BallNum>& targets) const {
        for (Ball* any : table->balls) any->hide();
        for (const auto& [number, position] : layout) {
            ball(number)->reset();
            ball(number)->setBallPosition(position);
        }
        player.targetBalls.clear();
        for (const BallNum number : targets) player.targetBalls.push_back(ball(number));
    }

    /// Spreads all the balls over the table at random.
    void scatter() const {
        const engine::Size size = Global::poolConfig.tableSize;
        for (Ball* any : table->balls) {
            do {
                any->setBallPosition(size.at(engine::random::unit(), engine::random::unit()));
            } while (table->isOverlap(any->getBodyPosition(), any));
        }
    }

    /// Leaves what happened in `Global::gs`.
    void play(Player& player, const GoodShot& shot) const {
        game->gm->initGameState(false);
        Global::gs.shooter = &player;
        player.shotBall(shot);
        runSeconds(0.6f);
        while (table->bRunning) runTicks();
    }

    GameScene* game = nullptr;
    Table* table = nullptr;
};

}  // namespace test
