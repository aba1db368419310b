#include "tests/support/GameTest.h"

#include <algorithm>

#include "Classes/table/CollisionListener.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/Player.h"

namespace test {

void GameTest::start(GameMode mode, GameRule rule) {
    // The previous game must end before the next one is built, as it does behind the loading screen.
    showScreen(BaseScene::createScene());
    runTicks();
    play(mode, rule);
    gm = game->gm;
    runSeconds(kSettleSeconds);
}

void GameTest::report(const Shot& shot) {
    const auto onTable = [this](BallNum number) {
        return *std::ranges::find_if(table->balls,
                                     [=](Ball* any) { return any->number == number && any->bOnTable; });
    };
    const CollisionListener& contacts = *table->physics.listener;
    driver.setTouchEnabled(false);
    if (shot.firstHit != Shot::kNothing) contacts.ballBallCallback(table->cueBall, onTable(shot.firstHit));
    for (int i = 0; i < shot.cushions; ++i) contacts.ballCushionCallback(table->cueBall);
    for (const BallNum number : shot.potted) {
        Ball* falling = onTable(number);
        falling->addToBasket();
        contacts.ballPottedCallback(falling);
    }
    table->ballStop();

    // A new turn starts with a fresh record.
    const auto isJudged = [this] {
        if (!gm->bGameRunning) return game->getOpenMsgBoxSize() > 0;
        const GameState& record = Global::gs;
        return !record.firstHitBall && !record.bPotted && !record.bCushionHit && !record.bBreak;
    };
    ASSERT_TRUE(runUntil(isJudged));
    driver.cancelShot();
}

std::vector<BallNum> GameTest::numbersOf(const std::vector<Ball*>& balls) {
    std::vector<BallNum> numbers;
    for (const Ball* each : balls) numbers.push_back(each->number);
    return numbers;
}

}  // namespace test
