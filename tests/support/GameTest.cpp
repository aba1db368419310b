#include "tests/support/GameTest.h"

#include "Classes/state/Global.h"
#include "Classes/table/BallThumb.h"
#include "Classes/table/CollisionListener.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Player.h"
#include "Classes/table/Table.h"
#include "engine/core/Clock.h"

namespace test {

void GameTest::start(GameMode mode, GameRule rule) {
    // The previous game must end before the next one is built, as it does behind the loading screen.
    showScreen(BaseScene::createScene());
    runTicks();
    Global::gMode = mode;
    Global::setGameRule(rule);
    showScreen(GameScene::createScene());
    game = dynamic_cast<GameScene*>(screen);
    gm = game->gm;
    if (gm->opponentPlayer) gm->newGame(gm->localPlayer);
    ASSERT_TRUE(runUntil([this] { return isPersonsTurn(); }));
    runSeconds(kSettleSeconds);
}

void GameTest::play(const Shot& shot) {
    Table& table = *game->table;
    const CollisionListener& contacts = *table.physics.listener;
    GameUI::getInstance()->setTouchEnabled(false);
    if (shot.firstHit != Shot::kNothing) contacts.ballBallCallback(table.cueBall, ball(shot.firstHit));
    for (int i = 0; i < shot.cushions; ++i) contacts.ballCushionCallback(table.cueBall);
    for (const BallNum number : shot.potted) {
        Ball* falling = ball(number);
        falling->addToBasket();
        contacts.ballPottedCallback(falling);
    }
    table.ballStop();

    // A new turn starts with a fresh record.
    const auto isJudged = [this] {
        if (!gm->bGameRunning) return game->getOpenMsgBoxSize() > 0;
        const GameState& record = Global::gs;
        return !record.firstHitBall && !record.bPotted && !record.bCushionHit && !record.bBreak;
    };
    ASSERT_TRUE(runUntil(isJudged));
    GameUI::getInstance()->cancelShot();
}

bool GameTest::runUntil(const std::function<bool()>& condition, float seconds) {
    for (; seconds > 0 && !condition(); seconds -= engine::kTickSeconds) runTicks();
    return condition();
}

Ball* GameTest::ball(BallNum number) const {
    Ball* found = nullptr;
    for (Ball* each : game->table->balls) {
        if (each->number == number && (!found || !found->bOnTable)) found = each;
    }
    return found;
}

std::vector<BallNum> GameTest::numbersOf(const std::vector<Ball*>& balls) {
    std::vector<BallNum> numbers;
    for (const Ball* each : balls) numbers.push_back(each->number);
    return numbers;
}

std::vector<BallNum> GameTest::thumbnailsOf(const Player& player) {
    std::vector<BallNum> numbers;
    for (BallNum number = 0; number <= kLastBallNum; ++number) {
        if (player.ballImages[number]->isVisible()) numbers.push_back(number);
    }
    return numbers;
}

}  // namespace test
