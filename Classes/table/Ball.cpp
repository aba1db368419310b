/*
 * Carries a ball through play: it is placed on the table, follows its physics body, is potted, and
 * ends in the gutter or back at home. While it is on the table, update() copies the body's place
 * to the sprite and turns the extra spin in roll into small impulses. A pot runs on two named
 * timers, from pot() through sink() to hide() and addToBasket(), and reset() can break in at
 * either stage. Once bOnTable is false, update() leaves the ball alone.
 */
#include "Classes/table/Ball.h"

#include <box2d/box2d.h>

#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/table/Basket.h"
#include "Classes/table/Box2dVec.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Physics.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"

using namespace engine;

namespace {

/// A slower ball stops at once, in m/s.
constexpr float kSleepSpeed = 0.1f;
/// In rad/s per second.
constexpr float kRollDecay = 80;
/// Of a solid sphere, as a share of mass times radius squared.
constexpr float kSphereInertia = 0.4f;
/// Roll against the motion is drawn faster than it is, so that the eye catches it.
constexpr float kBackspinEmphasis = 1.5f;

// A potted ball is slowed, and then pushed away from the middle of the table into its pocket.
constexpr float kPottedRollShare = 0.2f;
constexpr float kPottedSpeed = 2;
constexpr float kPottedPush = 10;
constexpr Vec2 kPushOrigin{535, 264};
constexpr float kSecondsToSink = 0.07f;
constexpr float kSecondsToGutter = 0.5f;
constexpr const char* kSinkKey = "down";
constexpr const char* kGutterKey = "hide";

}  // namespace

Ball* Ball::create(BallNum number, float radius, Vec2 position, Physics* physics) {
    Ball* ball = make<Ball>();
    return ball->setUp(UiUtils::getBallTextureName(number), number, radius, position, physics) ? ball
                                                                                               : nullptr;
}

Ball* Ball::create(const std::string& file, float radius, Vec2 position, Physics* physics) {
    Ball* ball = make<Ball>();
    return ball->setUp(file, 1, radius, position, physics) ? ball : nullptr;
}

bool Ball::setUp(const std::string& file, BallNum ballNumber, float pixels, Vec2 position, Physics* world) {
    // The radius goes in first because setTexture() scales the picture by it.
    radius = pixels;
    setTexture(file);
    if (!texture()) return false;
    setLook(Look::Lit);
    events().listen(this, GameEvents::kResetProgram, Callback([this] { setProgram(); }));

    physics = world;
    number = ballNumber;
    createPhysicsBody();
    setBallPosition(position);
    return true;
}

Ball* Ball::of(b2Body* body) {
    return is(body, BodyType::Ball) ? static_cast<Ball*>(TableBody::of(body)) : nullptr;
}

float Ball::impulsePerRoll() {
    const float metres = toMetres(Global::poolConfig.ballRadius);
    return kSphereInertia * metres * metres;
}

b2Body* Ball::createPhysicsBody() {
    body = physics->createBallBody(toMetres(radius));
    attachTo(body);
    return body;
}

void Ball::setBallPosition(Vec2 position) {
    // The first place given becomes home, where reset() returns the ball. Zero stands for unset.
    if (homePos.isZero()) homePos = position;
    setPosition(position);
    if (body) {
        // Only a disabled body drops its contacts; a sleeping one would keep them as touching.
        body->SetEnabled(false);
        body->SetTransform(toBox2d(toMetres(position)), body->GetAngle());
        body->SetEnabled(true);
    }
    updateLight();
}

void Ball::update(float seconds) {
    if (!body || !bOnTable) return;
    setPosition(toPixels(fromBox2d(body->GetPosition())));
    const Vec2 velocity = fromBox2d(body->GetLinearVelocity());
    // Putting the body to sleep zeroes its velocities. The roll must go as well, since spending it
    // would wake the body again.
    if (velocity.length() < kSleepSpeed) {
        stop();
        roll = {};
    }

    const bool hadRoll = !roll.isZero();
    if (hadRoll) spendRoll(seconds);
    const Vec2 turn = drawnSpin(velocity, hadRoll) * seconds;
    setRoll(turn.x, turn.y, -body->GetAngularVelocity() * seconds);
    updateLight();
}

// Over a step of 0.01 s the decay is 0.8, so a roll of (8, 0) falls to (7.2, 0) and the body gets
// the impulse of that 0.8 along x. A remainder no longer than one decay is dropped without an
// impulse.
void Ball::spendRoll(float seconds) {
    const float decay = kRollDecay * seconds;
    if (roll.length() <= decay) {
        roll = {};
        return;
    }
    const Vec2 spent = roll.normalized() * decay;
    roll -= spent;
    body->ApplyLinearImpulseToCenter(toBox2d(spent * impulsePerRoll()), true);
}

// Without extra spin the dot product is 0 too, so hadRoll keeps a naturally rolling ball out of
// the sliding case. A velocity of (3, 0) with a roll of (-4, 0) gives -12, and the picture turns
// backwards at (-6, 0).
Vec2 Ball::drawnSpin(Vec2 velocity, bool hadRoll) const {
    const bool slides = hadRoll && velocity.dot(roll) <= 0;
    return slides ? roll * kBackspinEmphasis : roll + toPixels(velocity) / Global::poolConfig.ballRadius;
}

void Ball::updateBasket(float) {
    const Vec2 turn = (position() - lastRailPos_) / Global::poolConfig.ballRadius;
    setRoll(turn.x, turn.y, 0);
    updateLight();
    lastRailPos_ = position();
}

void Ball::stop() {
    if (body) body->SetAwake(false);
}

void Ball::setCollides(Collides mask) {
    if (!body) return;
    b2Filter filter;
    filter.maskBits = static_cast<uint16>(mask);
    body->GetFixtureList()->SetFilterData(filter);
}

void Ball::pot() {
    setCollides(Collides::CushionOnly);
    roll *= kPottedRollShare;
    // Only the direction of the shot survives; the speed becomes 2 m/s however hard it was, before
    // the push is added.
    body->SetLinearVelocity(toBox2d(fromBox2d(body->GetLinearVelocity()).normalized() * kPottedSpeed));
    body->ApplyLinearImpulseToCenter(toBox2d((position() - kPushOrigin).normalized() * kPottedPush), true);
    scheduleOnce(kSinkKey, kSecondsToSink, [this] { sink(); });
}

void Ball::sink() {
    setOrder(true);
    setLook(Look::Sunk);
    scheduleOnce(kGutterKey, kSecondsToGutter, [this] {
        hide();
        addToBasket();
    });
}

void Ball::hide() {
    setLook(Look::Hidden);
    bOnTable = false;
    stop();
    // The line below moves the sprite alone. The body stays where it sank, so it must not touch
    // the balls still in play.
    setCollides(Collides::Nothing);
    setPosition({-100, -100});
}

void Ball::addToBasket() {
    // After sink() the ball is hidden already; a direct call has to take it off the table first.
    if (bOnTable) hide();
    Basket* basket = GameUI::getInstance()->basket;
    if (!basket) return;
    setLook(Look::Lit);
    basket->addBall(this);
}

void Ball::reset() {
    // A timer left running would sink the ball again after its return.
    unschedule(kSinkKey);
    unschedule(kGutterKey);
    // This gives the ball back to the table's layer, so it comes before the move to homePos, which
    // is a place in that layer.
    if (Basket* basket = GameUI::getInstance()->basket) basket->removeBall(this);
    setCollides(Collides::Everything);
    setBallPosition(homePos);
    stop();
    roll = {};
    bOnTable = true;
    setOrder(false);
    setLook(Look::Lit);
    hideTargetHint();
    setGhostly(false);
}

void Ball::setVirtual(Vec2 position) {
    if (bOnTable) return;
    reset();
    // reset() has just made the ball solid and put it on the table, so both are taken back here.
    // With bOnTable false, update() does not move the ghost.
    setCollides(Collides::Nothing);
    setBallPosition(position);
    bOnTable = false;
    turnAtRandom();
    setGhostly(true);
}

void Ball::quitUnreal(Vec2 position) {
    reset();
    setBallPosition(position);
}
