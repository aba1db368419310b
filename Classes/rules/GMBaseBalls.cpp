/*
 * Sets up the balls and moves them about the table. The first `rack` creates them through
 * `initBalls`, later ones reset the table, and both then nudge the object balls. Overlaps and
 * spots are left to the table.
 */
#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/Table.h"
#include "Classes/ui/UiUtils.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr float kPoolSpread = 0.09f;

}  // namespace

Table* GMBase::table() const {
    return gameScene->table;
}

Size GMBase::playArea() const {
    return table()->ballLayer->size();
}

void GMBase::initBalls() {
    addBalls(eightBallRack());
}

void GMBase::addBalls(const Rack& spots) {
    for (const RackSpot& spot : spots) {
        Ball* ball = table()->addBall(spot.number, spot.position);
        // If a rack repeats a number, the first ball keeps the entry.
        if (!ballsByNumber[spot.number]) ballsByNumber[spot.number] = ball;
    }
    // This entry also tells `putBallsHome` that the balls exist, so a rack must not be added
    // without it.
    ballsByNumber[kCueBallNum] = table()->cueBall;
}

void GMBase::rack() {
    putBallsHome();
    spreadBalls(kPoolSpread);
}

void GMBase::putBallsHome() {
    if (ballsByNumber[kCueBallNum]) {
        table()->reset();
    } else {
        initBalls();
    }
}

void GMBase::spreadBalls(float reach) {
    // Maps 0 to 1 onto -`reach` to `reach`: a draw of 0.75 with a reach of 0.09 moves the ball by
    // 0.045.
    const auto nudge = [reach] { return (2 * random::libcUnit() - 1) * reach; };
    for (Ball* ball : table()->balls) {
        if (ball->number != kCueBallNum) ball->setBallPosition(ball->position() + Vec2{nudge(), nudge()});
    }
}

void GMBase::resetBall(Ball* ball) {
    resetBall(ball, ball->homePos, gameScene, true);
}

void GMBase::resetBall(Ball* ball, Vec2 position, GameScene* scene, bool resetFirst) {
    // Without `resetFirst` the ball is moved but otherwise keeps its state.
    if (resetFirst) ball->reset();
    scene->table->setBallPosNoOverlap(ball, position);
}

Vec2 GMBase::getCorrectSpotPos(Vec2 position) const {
    return table()->getCorrectSpotPos(position);
}

Vec2 GMBase::getSpotPos() const {
    return table()->getSpotPos();
}

void GMBase::setBallTexture(Ball* ball, const std::string& file) {
    ball->setTexture(file.empty() ? UiUtils::getBallTextureName(ball->number) : file);
}

void GMBase::setBallTexture(const std::vector<Ball*>& balls, const std::string& file) {
    for (Ball* ball : balls) setBallTexture(ball, file);
}
