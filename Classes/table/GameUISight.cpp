/*
 * Works out where the cue ball would go at a given angle and passes the result to whatever
 * displays it. getSightInfo runs two searches, for the nearest ball and the nearest cushion, and
 * lets the shorter distance decide the rest. Both searches sweep a circle from the cue ball's body
 * in metres and return pixels. updateSight then gives the finished SightInfo to the lesson's
 * arrow, the thumb and the cue ball.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

#include "Classes/rules/GMHelp.h"
#include "Classes/state/Global.h"
#include "Classes/table/BallThumb.h"
#include "Classes/table/Box2dVec.h"
#include "Classes/table/Cue.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Player.h"
#include "Classes/table/Table.h"

using namespace engine;

namespace {

/// Pixels beyond which nothing was found, and the length of the line then.
constexpr float kOutOfSight = 10000;
constexpr float kBlindLength = 100;

}  // namespace

float GameUI::findSightPosBall(Ball** ball, float radians) const {
    const Vec2 start = fromBox2d(cueBall->body->GetPosition());
    const Vec2 direction = Vec2::fromAngle(radians);
    // The share scales both circles of this search alike. The cushion search uses the full radius.
    const auto radius = static_cast<float>(toMetres(Global::poolConfig.ballRadius) * kSightRadiusShare);

    *ball = nullptr;
    float nearest = FLT_MAX;
    for (Ball* other : table->balls) {
        if (!other->bOnTable || other == cueBall) continue;
        float distance = 0;
        const Vec2 centre = fromBox2d(other->body->GetPosition());
        // circleCircle writes the distance, so it has to stand before the comparison.
        if (Calc::circleCircle(&distance, start, radius, centre, radius, direction) && distance < nearest) {
            nearest = distance;
            *ball = other;
        }
    }
    // With no ball in line this converts FLT_MAX, which overflows to the infinity that callers
    // compare against.
    return toPixels(nearest);
}

float GameUI::findSightPosCushion(Vec2* bounce, float radians) const {
    const Vec2 start = fromBox2d(cueBall->body->GetPosition());
    const Vec2 direction = Vec2::fromAngle(radians);
    const float radius = toMetres(Global::poolConfig.ballRadius);
    const b2Body& cushion = *table->physics.cushionBody;
    // The cast relies on createCushion giving this body a single fixture, whose shape is a chain.
    const auto& chain = static_cast<const b2ChainShape&>(*cushion.GetFixtureList()->GetShape());

    float nearest = FLT_MAX;
    float distance = 0;
    Vec2 reflected;
    const auto keepIfNearer = [&](bool hit) {
        // Both tests below write to the same distance and direction, which are read here before
        // the next test overwrites them. If nothing is hit, `*bounce` stays as it was.
        if (!hit || distance >= nearest) return;
        nearest = distance;
        *bounce = reflected;
    };
    // A loop stores its first vertex again at the end, so i + 1 stays in range. Four corners give
    // five vertices and four edges, and the last edge closes the loop.
    for (int i = 0; i < chain.GetChildCount(); ++i) {
        const Vec2 from = fromBox2d(cushion.GetWorldPoint(chain.m_vertices[i]));
        const Vec2 to = fromBox2d(cushion.GetWorldPoint(chain.m_vertices[i + 1]));
        // Each corner starts exactly one edge, so testing only `from` covers every corner once.
        keepIfNearer(Calc::circlePoint(&distance, start, radius, direction, from, &reflected));
        keepIfNearer(Calc::circleLine(&distance, start, radius, direction, from, to, &reflected));
    }
    return toPixels(nearest);
}

bool GameUI::isWrongTargetBall(const Ball* ball) const {
    const Player* shooter = Global::gs.shooter;
    // No ball or no shooter counts as not wrong, but an empty target list makes any ball wrong.
    return ball && shooter && std::ranges::find(shooter->targetBalls, ball) == shooter->targetBalls.end();
}

void GameUI::getSightInfo(SightInfo* info, float radians) const {
    const Vec2 direction = Vec2::fromAngle(radians);
    const float toBall = findSightPosBall(&info->targetBall, radians);
    // The bounce goes straight into cueBallDir. The cushion case keeps it and the ball case below
    // replaces it.
    const float toCushion = findSightPosCushion(&info->cueBallDir, radians);
    info->angle = radians;
    info->distance = std::min(toBall, toCushion);
    // Must come before ghostPos, which an infinite distance would spoil.
    if (info->distance >= kOutOfSight) info->distance = kBlindLength;
    info->ghostPos = cueBall->position() + direction * info->distance;

    if (toBall < toCushion) {
        // The two lines share the cue's length as the balls will share the speed.
        const float length = cueBall->cue->getSightLineBallLength();
        info->objectDir = (info->targetBall->position() - info->ghostPos).normalized();
        // The object ball gets the part of the aim along the line of centres and the cue ball the
        // remainder, at a right angle to it. With a length of 100 and 60 degrees between aim and
        // objectDir, objectLen is 50 and cueBallLen about 86.6. A full hit gives 100 and 0.
        info->objectLen = length * direction.dot(info->objectDir);
        const Vec2 deflection = direction * length - info->objectDir * info->objectLen;
        info->cueBallDir = deflection.normalized();
        info->cueBallLen = deflection.length();
    } else {
        // The search may have found a ball beyond the cushion. Left in place, it would reach the
        // thumb and the wrong-target test.
        info->targetBall = nullptr;
        info->cueBallLen = cueBall->cue->getSightLineCushionLength();
    }
    info->bWrongTarget = isWrongTargetBall(info->targetBall);
}

void GameUI::updateSight(float radians) {
    SightInfo info;
    getSightInfo(&info, radians);
    if (GMHelp* lesson = tutorial()) lesson->fitRotateArrow(info.distance);
    aimThumb->loadTextureFrom(info.targetBall);
    cueBall->updateSightAngle(info);
}
