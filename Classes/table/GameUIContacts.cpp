/*
 * Keeps the record of the running shot in `gs` from what the physics world reports.
 * bindCollisionEvent hooks up one recorder each for cushion hits, ball contacts and pots, and the
 * pot recorder also updates the players' potted counts and ball pictures. fixCollision hands
 * contacts that already exist to the same listener, so they take the same path as new ones.
 */
#include <box2d/box2d.h>

#include "Classes/rules/GMBase.h"
#include "Classes/state/Global.h"
#include "Classes/table/Box2dVec.h"
#include "Classes/table/CollisionListener.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Player.h"
#include "Classes/table/Table.h"

using Global::gs;

namespace {

void recordCushion(const Ball* ball) {
    gs.bCushionHit = true;
    ++gs.cushionCount;
    // firstHitBall is null until the cue ball has met a ball, so this marks a cushion that came
    // before any ball.
    if (ball->number == kCueBallNum && !gs.firstHitBall) gs.bCueBallCushionFirst = true;
}

/// A ball that lies against a cushion when it is struck touches it in this shot, though no contact begins.
void reportRestingCushion(const Ball& ball, CollisionListener& listener) {
    // The test of bCushionHit ends the loop once the shot has a cushion hit, so a resting ball
    // adds nothing to the count after that.
    for (b2ContactEdge* edge = ball.body->GetContactList(); edge && !gs.bCushionHit; edge = edge->next) {
        if (TableBody::is(edge->other, BodyType::Cushion) && edge->contact->IsTouching()) {
            listener.BeginContact(edge->contact);
        }
    }
}

void recordCollision(Ball* a, Ball* b, CollisionListener& listener) {
    // The cue ball may be either of the two, so both orders are tried. Once set, firstHitBall
    // stays as it is for later contacts.
    if (!gs.firstHitBall && a->number == kCueBallNum) gs.firstHitBall = b;
    if (!gs.firstHitBall && b->number == kCueBallNum) gs.firstHitBall = a;
    reportRestingCushion(*a, listener);
    reportRestingCushion(*b, listener);
}

void showEightOnceGroupIsCleared(Player* player, const Ball* eight) {
    // Runs for both players after a pot, and bEightShown keeps the change from being started
    // twice. The eight appears only when the hiding of the old pictures calls back.
    if (player->pottedCount != kBallsPerGroup || player->bEightShown) return;
    player->hideAllBallImages([player, eight] { player->showBallImage(eight); });
}

void recordEightBallPot(Ball* ball, const Ball* eight) {
    Player* shooter = gs.shooter;
    // While the groups are open a pot belongs to nobody: only the flags and the list set by
    // recordPot remain.
    if (shooter->getBallType() == BallType::Open) return;
    if (ball->number == kEightBallNum) {
        const auto& targets = shooter->targetBalls;
        if (!targets.empty() && targets.front()->number == kEightBallNum) shooter->hideAllBallImages();
        return;
    }

    // If the shooter has solids, stripes is the opponent and solids comes back round to the
    // shooter. A stripe potted by that shooter then counts for the opponent and leaves
    // bOwnBallPotted alone.
    Player* stripes = shooter->getBallType() == BallType::Stripes ? shooter : shooter->getOpponent();
    Player* solids = stripes->getOpponent();
    if (ball->number != kCueBallNum) {
        Player* owner = groupOf(ball->number) == BallType::Stripes ? stripes : solids;
        ++owner->pottedCount;
        owner->hideBallImage(ball);
        if (owner == shooter) {
            gs.bOwnBallPotted = true;
            gs.ownPottedBalls.push_back(ball);
        }
    }
    showEightOnceGroupIsCleared(stripes, eight);
    showEightOnceGroupIsCleared(solids, eight);
}

void recordPot(Ball* ball, const GMBase& manager) {
    gs.bPotted = true;
    gs.pottedBalls.push_back(ball);
    // Or-ing keeps a flag set by an earlier pot: cue ball first, then another ball, still leaves
    // bCueBallPotted true.
    gs.bCueBallPotted |= ball->number == kCueBallNum;
    gs.bEightPotted |= ball->number == kEightBallNum;
    gs.bNinePotted |= ball->number == kNineBallNum;

    if (Global::gRule == GameRule::Ball8)
        return recordEightBallPot(ball, manager.ballsByNumber[kEightBallNum]);
    // The cue ball earns no count here. The eight-ball branch comes first because it deals with
    // the cue ball itself.
    if (ball->number == kCueBallNum) return;
    if (Global::gRule == GameRule::Ball9) {
        ++gs.shooter->pottedCount;
        gs.shooter->hideBallImage(ball);
    } else if (Global::gRule == GameRule::Free) {
        ++gs.shooter->pottedCount;
        gs.shooter->showBallImage(ball);
    }
}

}  // namespace

void GameUI::bindCollisionEvent() {
    Physics& physics = table->physics;
    physics.setBallCushionCallback(recordCushion);
    // The listener that stores this callback belongs to the same Physics object, so the captured
    // reference lasts as long as the callback.
    physics.setBallBallCallback([&physics](Ball* a, Ball* b) { recordCollision(a, b, *physics.listener); });
    physics.setBallPottedCallback([this](Ball* ball) { recordPot(ball, *gm); });
}

void GameUI::fixCollision() {
    const engine::Vec2 aim = engine::Vec2::fromAngle(angle);
    for (b2ContactEdge* edge = cueBall->body->GetContactList(); edge; edge = edge->next) {
        if (!Ball::of(edge->other) || !edge->contact->IsTouching()) continue;
        b2WorldManifold manifold;
        edge->contact->GetWorldManifold(&manifold);
        // A positive product means that the contact lies in the half ahead of the aim. With the
        // aim along (1, 0), an offset of (0.02, 0.01) gives 0.02 and is reported, while one at a
        // right angle gives 0 and is not.
        if (fromBox2d(manifold.points[0] - cueBall->body->GetPosition()).dot(aim) > 0) {
            table->physics.listener->BeginContact(edge->contact);
        }
    }
}
