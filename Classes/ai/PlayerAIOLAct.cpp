// The online opponent's act: it thinks, walks the cue ball, feints, aims, sets spin and pulls the cue, all in
// the jerky steps of a person at the far end of a connection.

#include <fmt/core.h>

#include "Classes/ai/Personality.h"
#include "Classes/ai/PlayerAIOL.h"
#include "Classes/ai/ShotMath.h"
#include "Classes/state/Global.h"
#include "Classes/table/Cue.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Actions.h"

using namespace engine;
using ShotMath::signedUnit;

namespace {

/// Keeps a run of steps clear of what follows it.
constexpr float kFrameGap = 0.016f;
// The shakes are in the unit of the control they belong to: pixels, parts of the spin disc,
// radians and points of force.
constexpr float kSpotJitter = 10;
constexpr float kSpinJitter = 0.1f;
constexpr float kSightJitter = 0.015f;
constexpr float kForceJitter = 2;
/// A shot of this value needs no second look.
constexpr float kObviousValue = 95;

GameUI& controls() {
    return *GameUI::getInstance();
}

void setSight(float radians) {
    controls().setSightAngle(radians);
}

void setSpin(Vec2 point) {
    controls().setShotPoint(point);
}

void setForce(float force) {
    controls().setForce(force);
}

float shaken(float value, float jitter) {
    return value + jitter * signedUnit();
}

Vec2 shaken(Vec2 point, float jitter) {
    return {shaken(point.x, jitter), shaken(point.y, jitter)};
}

// Counts from 1 to 1,000,000 and starts over at 1. The number keeps the scheduler keys of steps
// that are pending together apart.
int nextNumber(int& counter) {
    constexpr int kLastNumber = 1'000'000;
    return counter = counter % kLastNumber + 1;
}

// The usual time is drawn in any case, then replaced in about 2 of 1000 turns. The rarer case must
// be tested first, since a draw below 0.0005 is below 0.002 as well.
float thinkingTime() {
    const float usual = Global::gs.bBreak ? PlayerAIOL::getDurationTime(1, 5, 0.7f)
                                          : PlayerAIOL::getDurationTime(0.4f, 2, 0.2f);
    // Once in a long while the person looks away from the game.
    const float attention = random::libcUnit();
    if (attention < 0.0005f) return PlayerAIOL::getDurationTime(18, 28, 3);
    return attention < 0.002f ? PlayerAIOL::getDurationTime(9, 18, 3) : usual;
}

/// How the time of a step divides between approaching a value and settling on it, and the steps a second.
struct Pace {
    float approach = 0;
    float settle = 0;
    float rate = 0;
};

struct Range {
    float low = 0;
    float high = 0;

    float draw() const { return random::between(low, high); }
};

// The two parts add up to the whole step: 2 seconds with a share of 0.25 give 0.5 for the approach
// and 1.5 for settling.
Pace drawPace(float seconds, Range approachShare, Range rate) {
    const float share = approachShare.draw();
    return {share * seconds, (1 - share) * seconds, rate.draw()};
}

}  // namespace

/// Lays out the steps of one shot along a time cursor. It lives only while it does so: what it schedules
/// holds the player and copies of the figures.
class PlayerAIOL::Act {
public:
    // A large offset puts the cursor before now: 1.5 seconds of thinking less an offset of 4 start
    // it at -2.5.
    Act(PlayerAIOL& player, const GoodShot& shot, float offset)
        : player_(player), shot_(shot), cursor_(thinkingTime() - offset) {}

    // Goes through the steps in the order of a real turn, each moving the cursor on. The cue ball
    // comes first because the final angle is taken from where it ends up. `sight` carries the
    // direction from the feint to the sweep, so the second movement starts where the first one
    // left off.
    void layOut(const Callback& done) {
        constexpr float kSecondsAfterShot = 1;
        if (Global::gs.bBallInHand) walkCueBall();
        float sight = controls().angle;
        // A feint needs at least three candidates, a shot that is not obvious, and the luck of an
        // even draw.
        if (player_._directShots.size() > 2 && shot_.value < kObviousValue && random::libcUnit() > 0.5f)
            sight = feint();
        sweep(sight);
        if (!shot_.shotPoint.isZero()) spin();
        pull();

        // Goes through the scheduler even when every step counts as over, because a negative delay
        // becomes 0. The shot is copied, as the reference need not last until then.
        player_.delayCall(cursor_, [player = &player_, shot = shot_] {
            player->shotBall(shot);
            player->attackFinished();
        });
        player_.delayCall(cursor_ + kSecondsAfterShot, [player = &player_, done] {
            player->clearGoodShot();
            notify(done);
        });
    }

private:
    /// Schedules the animation, or applies its outcome when the step would have begun already.
    void step(float seconds, Range pause, const Callback& animate, const Callback& outcome) {
        // The start of the step decides. With the cursor at -1, a step of 2 seconds and a pause of
        // 0.5 is applied at once as a whole, and the next one is scheduled 1.5 seconds from now.
        if (cursor_ > 0) {
            player_.delayCall(cursor_, animate);
        } else {
            outcome();
        }
        cursor_ += seconds + pause.draw();
    }

    // Static, with the player passed in, because scheduled callbacks use it after the `Act` is
    // gone.
    static void raiseCue(const PlayerAIOL& player) {
        controls().takeAimToNearestBall();
        player.cueBall()->cue->setVisible(true);
    }

    void walkCueBall() {
        const float seconds = getDurationTime(0.7f, 2.5f, 0.2f);
        // Each trembling spot is corrected as well as the last one, so the shake cannot carry the
        // ball to a place that the rule forbids.
        const auto put = [player = &player_](Vec2 spot) {
            player->cueBall()->setBallPosition(getCorrectSpotPos(spot, player->game));
        };
        const auto animate = [player = &player_, spot = shot_.cueBallPos, seconds, put] {
            controls().setCueBallTipsMode(CueBall::TipsMode::None);
            // Brings the aiming tips back when the walk is over; the wait runs on the ball beside
            // the scheduled steps.
            player->cueBall()->run(act::sequence(act::wait(seconds), act::call([] {
                                                     controls().setCueBallTipsMode(CueBall::TipsMode::Aiming);
                                                 })));
            const Pace pace = drawPace(seconds, {0.2f, 0.5f}, {2, 4});
            // The start is read when the animation begins, not when the act is laid out.
            player->simulateVec2(pace.approach, pace.settle, player->cueBall()->position(), spot, kSpotJitter,
                                 pace.rate, put);
        };
        // The outcome may capture by reference because `step` runs it at once or not at all. The
        // animation runs later and needs copies.
        step(seconds, {0.3f, 0.6f}, animate, [&] { put(shot_.cueBallPos); });
    }

    /// Returns the direction in which the feint leaves the sight.
    float feint() {
        const std::vector<GoodShot>& candidates = player_._directShots;
        const float seconds = getDurationTime(0.7f, 2.5f, 0.5f);
        // The draw covers the whole list, so now and then the feint goes to the best candidate
        // itself.
        const GoodShot& other = candidates[random::integer(0, static_cast<int>(candidates.size()) - 1)];
        const float target = player_.getAngleByDestPos(toPixels(other.aimPoint));
        const auto animate = [player = &player_, target, seconds] {
            raiseCue(*player);
            const Pace pace = drawPace(seconds, {0.2f, 0.3f}, {2, 4});
            player->simulateFloat(pace.approach, pace.settle, controls().angle, target, kSightJitter,
                                  pace.rate, setSight);
        };
        // A skipped feint leaves the angle alone, since the sweep sets the sight in any case.
        step(seconds, {0.5f, 1.2f}, animate, [this] { raiseCue(player_); });
        return target;
    }

    void sweep(float from) {
        float seconds = getDurationTime(1.5f, 4.5f, 1.5f);
        // The worse the shot, the longer the aiming may take: a value of 55 adds up to 40 / 80 =
        // 0.5 seconds, a value of 15 up to one second.
        seconds += (kObviousValue - shot_.value) / 80 * random::libcUnit();
        const Vec2 target = toPixels(shot_.aimPoint);
        const auto animate = [player = &player_, from, target, seconds] {
            raiseCue(*player);
            const Pace pace = drawPace(seconds, {0.2f, 0.4f}, {2, 4});
            // The final angle is worked out only now, when a cue ball in hand has finished its
            // walk.
            player->simulateFloat(pace.approach, pace.settle, from, player->getAngleByDestPos(target),
                                  kSightJitter, pace.rate, setSight);
        };
        step(seconds, {0.5f, 2}, animate, [&] {
            raiseCue(player_);
            setSight(player_.getAngleByDestPos(target));
        });
    }

    void spin() {
        const float seconds = getDurationTime(0.6f, 1.5f, 0.3f);
        const auto animate = [player = &player_, point = shot_.shotPoint, seconds] {
            const Pace pace = drawPace(seconds, {0.2f, 0.5f}, {2, 5});
            // The movement starts from the centre of the ball, whatever the control shows at that
            // moment.
            player->simulateVec2(pace.approach, pace.settle, {}, point, kSpinJitter, pace.rate, setSpin);
        };
        step(seconds, {0.5f, 1}, animate, [this] { setSpin(shot_.shotPoint); });
    }

    float pullingTime() const {
        constexpr float kAllOutForce = 95;
        // The break is tested first, so its slower pull applies at any force. Otherwise a force
        // above 95 gets a fixed, quick 0.4 seconds.
        if (Global::gs.bBreak) return getDurationTime(0.8f, 1.8f, 0.5f);
        return shot_.force > kAllOutForce ? 0.4f : getDurationTime(0.7f, 1.2f, 0.2f);
    }

    void pull() {
        const float seconds = pullingTime();
        const auto animate = [player = &player_, force = shot_.force, seconds] {
            // More of the time goes into the approach than in the other steps, and the rate is
            // higher, so the pull looks like one movement.
            const Pace pace = drawPace(seconds, {0.4f, 0.7f}, {4, 7});
            player->simulateFloat(pace.approach, pace.settle, 0, force, kForceJitter, pace.rate, setForce);
        };
        step(seconds, {0.3f, 0.6f}, animate, [this] { setForce(shot_.force); });
    }

    PlayerAIOL& player_;
    const GoodShot& shot_;
    float cursor_;  ///< Seconds from now; not above 0 while the steps count as over.
};

// The temporary `Act` is gone when this returns; from then on the turn exists only as entries in
// the scheduler.
void PlayerAIOL::simulate(const GoodShot& shot, const Callback& done, float offset) {
    Act(*this, shot, offset).layOut(done);
}

void PlayerAIOL::simulate(float duration, Control control, Vec2 value) {
    // The frame gap comes off the duration before it is divided, so that the movement ends before
    // a step that follows directly.
    const float share = Range{0.2f, 0.5f}.draw();
    const float approach = share * (duration - kFrameGap);
    const float settle = (1 - share) * (duration - kFrameGap);
    switch (control) {
        case Control::CueBall:
            return simulateVec2(approach, settle, cueBall()->position(), value, kSpotJitter, 2,
                                [this](Vec2 spot) { cueBall()->setBallPosition(spot); });
        case Control::ShotPoint: return simulateVec2(approach, settle, {}, value, kSpinJitter, 3, setSpin);
        case Control::SightAngle:
            return simulateFloat(approach, settle, controls().angle, value.x, 0.025f, 2, setSight);
        case Control::Force: return simulateFloat(approach, settle, 0, value.x, kForceJitter, 5, setForce);
    }
}

// Moves in two runs: a straight glide to a point near the target, then random shakes around the
// target itself at half the rate. `settle` has to be longer than the frame gap, or the second run
// is dropped and the value is left beside the target.
template <class Value>
void PlayerAIOL::tremble(float approach, float settle, Value from, Value to, float jitter, float rate,
                         const std::function<void(Value)>& set) {
    // Drawn once, so the approach heads steadily for one slightly wrong point instead of wavering.
    const Value near = shaken(to, jitter);
    // Stops one frame gap early, so its last tick cannot land after the first shake.
    mySchedule(approach - kFrameGap, rate,
               [=](float progress, bool) { set(from + (near - from) * progress); });
    delayCall(approach, [=, this] {
        // Every tick shakes the target anew; only the last one sets it exactly.
        mySchedule(settle - kFrameGap, rate / 2,
                   [=](float, bool last) { set(last ? to : shaken(to, jitter)); });
    });
}

void PlayerAIOL::simulateFloat(float approach, float settle, float from, float to, float jitter, float rate,
                               const std::function<void(float)>& set) {
    tremble(approach, settle, from, to, jitter, rate, set);
}

void PlayerAIOL::simulateVec2(float approach, float settle, Vec2 from, Vec2 to, float jitter, float rate,
                              const std::function<void(Vec2)>& set) {
    tremble(approach, settle, from, to, jitter, rate, set);
}

// Divides the duration into equal ticks and reports the progress, which reaches exactly 1 on the
// last. For 1.5 seconds at a rate of 3 the interval is a third of a second, and 4.5 is cut to 4
// ticks with progress 0.25, 0.5, 0.75 and 1. With no duration, rate or callback nothing is
// scheduled, so no last tick comes.
void PlayerAIOL::mySchedule(float duration, float rate, const std::function<void(float, bool)>& tick) {
    static int counter = 0;
    if (duration <= 0 || rate <= 0 || !tick) return;
    float interval = std::max(1 / rate, kTickSeconds);
    // A run too short for one interval still gets its tick: 0.3 seconds at a rate of 2 would need
    // 0.5, so the single tick comes after 0.24.
    if (interval > duration) interval = 0.8f * duration;
    const int steps = std::max(static_cast<int>(duration / interval), 1);

    // Shared, so that copies of the callback go on with the same count.
    const auto taken = std::make_shared<int>(0);
    scheduler().schedule(this, fmt::format("mySchedule{}", nextNumber(counter)),
                         {.interval = interval, .repeat = steps - 1}, [tick, steps, taken](float) {
                             ++*taken;
                             tick(static_cast<float>(*taken) / static_cast<float>(steps), *taken == steps);
                         });
}

void PlayerAIOL::delayCall(float delay, const Callback& function) {
    static int counter = 0;
    if (!function) return;
    scheduler().scheduleOnce(this, fmt::format("delayCall{}", nextNumber(counter)), std::max(delay, 0.0f),
                             function);
}

float PlayerAIOL::getDurationTime(float shortest, float longest, float spread) {
    constexpr float kQuickest = 0.1f;
    const Personality& personality = Personality::ofOpponent();
    const float usual = random::between(shortest, longest);
    const float haste = shaken(shaken(personality.haste, personality.paceSpread), personality.randomness);
    return std::max(usual - spread * haste, kQuickest);
}
