#include "Classes/table/CollisionListener.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

#include "Classes/state/SoundManager.h"
#include "Classes/table/Ball.h"
#include "Classes/table/Box2dVec.h"

using engine::Vec2;

namespace {

// The click is at full gain from a meeting speed of 126 m/s.
constexpr float kClickGainAtRest = 0.1f;
constexpr float kSpeedPerClickGain = 140;
// The shares of its own and of the other's side spin that a ball leaves a collision with.
constexpr float kSpinKept = 0.8f;
constexpr float kSpinTaken = -0.2f;
/// In rad/s.
constexpr float kLeastRoll = 0.1f;

const char* pocketSound(float speed) {
    if (speed > 70) return "sound/Pocket3.mp3";
    if (speed > 50) return "sound/Pocket2.mp3";
    if (speed > 25) return "sound/Pocket1.mp3";
    return "sound/Pocket0.mp3";
}

bool isLeaving(const b2Body& ball, const b2Contact& contact) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    const float towardsB = b2Dot(ball.GetLinearVelocity(), manifold.normal);
    return contact.GetFixtureB()->GetBody() == &ball ? towardsB > 0 : towardsB < 0;
}

}  // namespace

void CollisionListener::BeginContact(b2Contact* contact) {
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    Ball* a = Ball::of(bodyA);
    Ball* b = Ball::of(bodyB);
    if (a && b) return meetBalls(*a, *b);

    Ball* ball = a ? a : b;
    b2Body* other = a ? bodyB : bodyA;
    if (!ball) return;
    if (TableBody::is(other, BodyType::Pocket)) pot(ball->body);
    if (TableBody::is(other, BodyType::Cushion)) meetCushion(*contact, *ball);
}

void CollisionListener::meetCushion(b2Contact& contact, Ball& ball) {
    // The library's own mix, a geometric mean, would give a frictionless ball no grip on the cushion.
    contact.SetFriction(contact.GetFixtureA()->GetFriction() + contact.GetFixtureB()->GetFriction());
    // A cue ball placed against a cushion lies within its skin; being struck away from it is no contact.
    if (bFirstStep && ball.number == kCueBallNum && isLeaving(*ball.body, contact)) return;
    if (ballCushionCallback) ballCushionCallback(&ball);
}

void CollisionListener::meetBalls(Ball& a, Ball& b) {
    const float speed = (a.body->GetLinearVelocity() - b.body->GetLinearVelocity()).Length();
    const float gain = std::min(1.0f, speed / kSpeedPerClickGain + kClickGainAtRest);
    SoundManager::playFrequentEffect("sound/Collide.mp3", false, 1, 0, gain);

    const float spinA = a.body->GetAngularVelocity();
    const float spinB = b.body->GetAngularVelocity();
    a.body->SetAngularVelocity(kSpinKept * spinA + kSpinTaken * spinB);
    b.body->SetAngularVelocity(kSpinKept * spinB + kSpinTaken * spinA);

    if (ballBallCallback) ballBallCallback(&a, &b);
}

void CollisionListener::pot(b2Body* body) {
    Ball* ball = Ball::of(body);
    SoundManager::playEffect(pocketSound(body->GetLinearVelocity().Length()));
    ball->pot();
    if (ballPottedCallback) ballPottedCallback(ball);
}

void CollisionListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    if (impulse->normalImpulses[0] == 0 && impulse->tangentImpulses[0] == 0) return;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    if (!TableBody::of(bodyA) || !TableBody::of(bodyB)) return;
    applyRoll(bodyA);
    applyRoll(bodyB);
}

void CollisionListener::applyRoll(b2Body* body) {
    Ball* ball = Ball::of(body);
    if (!ball || ball->number != kCueBallNum || ball->roll.length() <= FLT_EPSILON) return;
    const Vec2 half = ball->roll * 0.5f;
    if (half.length() < kLeastRoll) {
        ball->roll = {};
        return;
    }
    body->ApplyLinearImpulseToCenter(toBox2d(half * Ball::impulsePerRoll()), true);
    ball->roll = half;
}
