#pragma once

#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/BallThumb.h"
#include "Classes/table/Cue.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Player.h"
#include "Classes/table/Table.h"
#include "engine/core/Random.h"
#include "tests/support/UiTest.h"

namespace test {

/// A test on the play screen, which shoots through the shot driver. Positions are play-area pixels.
class PlayTest : public UiTest {
protected:
    /// Opens the screen and waits for the person's break.
    void play(GameMode mode, GameRule rule) {
        engine::random::seed(1);
        Cue::restoreDefaultCueList();
        Global::gameSaveData.bFirstLevelMode = Global::gameSaveData.bFirstEndless = false;
        Global::gMode = mode;
        Global::setGameRule(rule);
        showScreen(GameScene::createScene());
        game = static_cast<GameScene*>(screen);
        table = game->table;
        if (mode == GameMode::Match) game->gm->newGame(game->gm->localPlayer);
        awaitTurn();
    }

    void awaitTurn() const {
        ASSERT_TRUE(runUntil([&] { return table->isEnabled(); }));
    }

    /// False when that takes longer than the seconds.
    static bool runUntil(const std::function<bool()>& reached, int seconds = 30) {
        for (int tick = 0; tick < 60 * seconds && !reached(); ++tick) runTicks();
        return reached();
    }

    Ball* ball(BallNum number) const { return game->gm->ballsByNumber[number]; }

    /// The numbers of the thumbnails that the player's row shows.
    static std::vector<BallNum> thumbnailsOf(const Player& player) {
        std::vector<BallNum> numbers;
        for (BallNum number = 0; number <= kLastBallNum; ++number) {
            if (player.ballImages[number]->isVisible()) numbers.push_back(number);
        }
        return numbers;
    }

    /// Takes every other ball off the table.
    void leaveOnly(const std::map<BallNum, engine::Vec2>& positions) const {
        for (Ball* any : table->balls) any->hide();
        for (const auto& [number, position] : positions) ball(number)->quitUnreal(position);
    }

    /// Returns in the tick in which the shot is judged, with its record as the referee found it.
    GameState shoot(float angle, float force, engine::Vec2 spin = {}) const {
        std::optional<GameState> record;
        const engine::Callback judge = table->ballStopCallback;
        table->ballStopCallback = [&] {
            record = Global::gs;
            judge();
        };
        driver.setSightAngle(angle);
        driver.setShotPoint(spin);
        driver.setForce(force);
        driver.shootBall();
        EXPECT_TRUE(runUntil([&] { return record.has_value(); })) << "the shot never ended";
        table->ballStopCallback = judge;
        return record.value_or(GameState{});
    }

    GameScene* game = nullptr;
    Table* table = nullptr;
    GameUI& driver = *GameUI::getInstance();
};

}  // namespace test
