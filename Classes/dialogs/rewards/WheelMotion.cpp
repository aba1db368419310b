/*
 * Turns nodes by a tick callback that computes the angle from the seconds since the motion began,
 * kept in `Wheel::_timeList`. A spin chains such motions on the disc: `speedUp`, then
 * `rotateUniformly` while the sector is unknown, then `slowDownOnto`. Each motion hands its last
 * angle and speed to the next through `onEnd`, so the disc does not jump between them.
 */
#include <algorithm>
#include <cmath>

#include "Classes/dialogs/rewards/Prize.h"
#include "Classes/dialogs/rewards/Wheel.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

constexpr char kMotionKey[] = "rotateAccelerate";
constexpr float kTurn = 360;
constexpr float kSpeedUpSeconds = 2;
constexpr float kLowestTopSpeed = 2 * kTurn;
constexpr float kHighestTopSpeed = 3 * kTurn;
constexpr float kShortestBraking = 5;
constexpr float kLongestBraking = 7.2f;
/// From a sector's centre line; well inside its 18 degrees, so that the outcome is never in doubt.
constexpr float kWidestMiss = 10.8f;

/// Calls `step` every tick with the seconds since the start, until it ends the motion.
void startMotion(Node* node, float startAngle, std::function<void(float seconds)> step) {
    node->setRotation(startAngle);
    Wheel::_timeList[node] = 0;
    node->schedule(kMotionKey, {}, [node, step = std::move(step)](float elapsed) {
        // Seconds add up in the map, and the angle is worked out from the total, so uneven ticks
        // do not pile up an error.
        step(Wheel::_timeList[node] += elapsed);
    });
}

// The tick and the map entry go before `onEnd` is told, because `onEnd` may start the node's next
// motion under the same key; cleaning up afterwards would remove that one.
void endMotion(Node* node, float speed, const Wheel::MotionEnd& onEnd) {
    node->unschedule(kMotionKey);
    Wheel::_timeList.erase(node);
    notify(onEnd, node, node->rotation(), speed);
}

}  // namespace

void Wheel::lottery(const std::function<int()>& getDest, const SpinEnd& onEnd) {
    // Any number without a sector, `kNoDestination` included, keeps the disc turning.
    const auto isNamed = [this, getDest] { return getPrizeByIndex(getDest()) != nullptr; };
    const auto slowDown = [this, getDest, onEnd](Node*, float angle, float speed) {
        slowDownOnto(getDest(), angle, speed, onEnd);
    };
    speedUp([isNamed, slowDown](Node* disc, float angle, float speed) {
        rotateUniformly(disc, angle, speed, isNamed, slowDown);
    });
}

// With the sector known beforehand, braking follows the speeding up directly.
void Wheel::lottery(int index, const SpinEnd& onEnd) {
    speedUp(
        [this, index, onEnd](Node*, float angle, float speed) { slowDownOnto(index, angle, speed, onEnd); });
}

void Wheel::speedUp(const MotionEnd& onEnd) {
    const float topSpeed = random::between(kLowestTopSpeed, kHighestTopSpeed);
    // Whole turns left over from the last spin are dropped, so that the angle does not grow from
    // spin to spin and cost the float its precision: 2412 becomes 252.
    float angle = body_->rotation();
    while (angle > kTurn) angle -= kTurn;
    rotateByAccelerate(body_, angle, 0, topSpeed, kSpeedUpSeconds, onEnd);
}

void Wheel::slowDownOnto(int index, float angle, float speed, const SpinEnd& onEnd) {
    rotateToAccelerate(body_, angle, calcDestAngle(index, angle, speed), speed, 0,
                       [index, onEnd](Node*, float, float) { notify(onEnd, index); });
}

float Wheel::rotateByAccelerate(Node* node, float startAngle, float startSpeed, float endSpeed,
                                float duration, const MotionEnd& onEnd) {
    // Mean speed times duration: from 0 to 720 in 2 seconds covers 720 degrees, of which the first
    // second covers 180.
    const float endAngle = startAngle + (startSpeed + endSpeed) / 2 * duration;
    startMotion(node, startAngle, [=](float seconds) {
        // The last tick usually comes late, so the end angle is set exactly instead of being
        // computed from an overshot time.
        if (seconds >= duration) {
            node->setRotation(endAngle);
            return endMotion(node, endSpeed, onEnd);
        }
        const float acceleration = (endSpeed - startSpeed) / duration;
        node->setRotation(startAngle + startSpeed * seconds + acceleration / 2 * seconds * seconds);
    });
    return endAngle;
}

float Wheel::rotateToAccelerate(Node* node, float startAngle, float endAngle, float startSpeed,
                                float endSpeed, const MotionEnd& onEnd) {
    // The mean speed is the divisor, so the two speeds must not add up to zero. Braking from 720
    // to 0 over 2312 degrees takes about 6.4 seconds.
    const float duration = std::abs(endAngle - startAngle) / ((startSpeed + endSpeed) / 2);
    rotateByAccelerate(node, startAngle, startSpeed, endSpeed, duration, onEnd);
    return duration;
}

void Wheel::rotateUniformly(Node* node, float startAngle, float speed, const std::function<bool()>& stop,
                            const MotionEnd& onEnd) {
    startMotion(node, startAngle, [=](float seconds) {
        node->setRotation(startAngle + speed * seconds);
        // Without a `stop` the node turns until another motion replaces this one.
        if (stop && stop()) endMotion(node, speed, onEnd);
    });
}

float Wheel::calcDestAngle(int index, float angle, float speed) {
    const float miss = random::between(-kWidestMiss, kWidestMiss);
    const float braking = random::between(kShortestBraking, kLongestBraking);
    // Rounding up to whole turns keeps the braking at least as long as drawn. From angle 100 at
    // speed 720 with 5 seconds, 1900 becomes 2160; sector 3 adds 7 * 36 = 252, so the disc stops
    // at 2412, give or take the miss.
    const float wholeTurns = std::ceil((angle + speed / 2 * braking) / kTurn) * kTurn;
    return wholeTurns + static_cast<float>(Prize::kSectorCount - index) * Prize::kSectorDegrees + miss;
}
