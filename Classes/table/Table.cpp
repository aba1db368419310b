/*
 * Holds the balls, steps the Box2D world and turns touches into aiming angles. A shot goes from
 * shootBall to ballRun, then update steps the world until no ball is awake and calls ballStop.
 * ballRun switches touches off, and ballStop does not switch them on again; that is left to
 * whoever handles the callbacks. The cue ball must exist before touches are bound, because the
 * angles are measured from it.
 */
#include "Classes/table/Table.h"

#include <box2d/box2d.h>

#include "Classes/state/Global.h"
#include "Classes/state/SoundManager.h"
#include "Classes/table/Box2dVec.h"
#include "Classes/table/CollisionListener.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/TableLayers.h"
#include "engine/core/Clock.h"
#include "engine/input/EventHub.h"

using namespace engine;

namespace {

constexpr int kSolverIterations = 10;
/// A touch that stays this close to where it began is a tap, in design pixels.
constexpr float kTapRadius = 20;

}  // namespace

Table::~Table() {
    GameUI::getInstance()->forget(this);
}

Table* Table::create() {
    return engine::create<Table>();
}

bool Table::init() {
    if (!Node::init()) return false;
    ballLayer = Node::create();
    addChild(ballLayer);
    tableImage = Sprite::create();
    tableImage->setAnchor({0, 0});
    ballLayer->addChild(tableImage, TableLayer::kPicture);

    physics.createTable();
    loadTexture(getPoolTableList().front());
    // The methods below use cueBall without a check, so a table without one must not come into
    // being.
    if (!addCueBall(getSpotPos())) return false;
    bindTouchEvent();
    startUpdates();
    return true;
}

Ball* Table::addBall(BallNum number, Vec2 position) {
    Ball* ball = Ball::create(number, Global::poolConfig.ballRadius, position, &physics);
    if (ball) adopt(ball);
    return ball;
}

CueBall* Table::addCueBall(Vec2 position) {
    // There is one cue ball per table. A second call only changes its home position and does not
    // move it here.
    if (cueBall) {
        cueBall->homePos = position;
        return cueBall;
    }
    cueBall = CueBall::create(Global::poolConfig.ballRadius, position, &physics);
    if (!cueBall) return nullptr;
    adopt(cueBall);
    bindCueBallPlacement();
    return cueBall;
}

void Table::adopt(Ball* ball) {
    ball->turnAtRandom();
    ball->addOns(ballLayer);
    ballLayer->addChild(ball);
    // The list decides which balls update, reset and ballRun reach.
    balls.push_back(ball);
}

void Table::reset() {
    // Stops the stepping without ballStop, so a reset in mid-shot reports through resetCallback
    // alone.
    bRunning = false;
    for (Ball* ball : balls) ball->reset();
    cueBall->setTipsMode(CueBall::TipsMode::Aiming);
    notify(resetCallback);
}

void Table::shootBall(float force, float angle, Vec2 spin) {
    SoundManager::playEffect("sound/Hit.mp3");
    const Vec2 direction = Vec2::fromAngle(angle);
    // Side spin moves the point of impact sideways from the centre, which makes the impulse turn
    // the body as well. With spin.x at 0 the push goes through the centre and adds no turn.
    const Vec2 tip = -direction.perpendicular() * spin.x;
    b2Body* body = cueBall->body;
    // The last argument wakes the body; update skips sleeping balls and would otherwise end the
    // shot at once.
    body->ApplyLinearImpulse(toBox2d(direction * force), body->GetWorldCenter() + toBox2d(tip), true);
    // Positive spin.y starts the ball rolling along the shot, negative against it, and 0 gives it
    // no roll at the start.
    cueBall->roll =
        direction * (force * toMetres(Global::poolConfig.ballRadius) * spin.y / Ball::impulsePerRoll());
    ballRun();
}

void Table::ballRun() {
    bRunning = true;
    physics.listener->bFirstStep = true;
    cueBall->setTipsMode(CueBall::TipsMode::None);
    for (Ball* ball : balls) ball->hideTargetHint();
    // A touch still in progress is ended here, so its touchEndedCallback comes before
    // ballRunCallback.
    setEnabled(false);
    cueBall->setEnabled(false);
    notify(ballRunCallback);
}

void Table::ballStop() {
    bRunning = false;
    notify(ballStopCallback);
}

void Table::update(float) {
    if (!bRunning) return;
    // Each update advances the world by the same fixed tick, whatever time is passed in.
    physics.world->Step(kTickSeconds, kSolverIterations, kSolverIterations);
    // Cleared after the step, so the listener sees the flag set during the first step of a shot
    // only.
    physics.listener->bFirstStep = false;

    bool anyAwake = false;
    for (Ball* ball : balls) {
        if (!ball->body->IsAwake()) continue;
        anyAwake = true;
        ball->update(kTickSeconds);
    }
    // Called last, since the callback may already start something new on the table.
    if (!anyAwake) ballStop();
}

void Table::bindTouchEvent() {
    touchListener_ = events().listenToTouches(this);
    touchListener_->onBegan = [this](const Touch& touch) {
        if (!containsWorldPoint(touch.location)) return false;
        bTouching = true;
        isTap_ = true;
        notify(touchBeganCallback);
        return true;
    };
    touchListener_->onMoved = [this](const Touch& touch) {
        // Once the finger has gone beyond the tap radius the touch stays a drag, even if it
        // returns to where it began.
        if (isTap_ && touch.location.distanceTo(touch.start) <= kTapRadius) return;
        isTap_ = false;
        notify(dragAngleCallback, calcAngleIncFromStartTouch(touch));
    };
    // A cancelled touch is handled like a lifted one. A tap reports its angle and a drag reports
    // its end, never both.
    touchListener_->onEnded = touchListener_->onCancelled = [this](const Touch& touch) {
        bTouching = false;
        if (isTap_) {
            notify(tapAngleCallback, calcAngleForTouch(touch));
        } else {
            notify(touchEndedCallback);
        }
    };
}

void Table::setEnabled(bool enabled) {
    touchListener_->setEnabled(enabled);
    // Runs when enabling as well as disabling; clearing the flag first means that a touch is ended
    // only once.
    if (std::exchange(bTouching, false)) notify(touchEndedCallback);
}

bool Table::isEnabled() const {
    return touchListener_->isEnabled();
}

float Table::angleFromCueBall(Vec2 screenPoint) const {
    // The cue ball's position is in the ball layer's space, so the screen point is converted to it
    // first.
    return (ballLayer->toLocal(screenPoint) - cueBall->position()).angle();
}

float Table::calcAngleForTouch(const Touch& touch) const {
    return angleFromCueBall(touch.location);
}

float Table::calcAngleIncFromStartTouch(const Touch& touch) const {
    // Measured from the start of the touch, so each value is the whole turn so far and must not be
    // added to the one before.
    return angleFromCueBall(touch.location) - angleFromCueBall(touch.start);
}

float Table::calcAngleIncFromPrevTouch(const Touch& touch) const {
    const Vec2 offset = ballLayer->toLocal(touch.location) - cueBall->position();
    // The previous point is found by taking the last movement off the current offset.
    return offset.angle() - (offset - touch.delta()).angle();
}
