/*
 * Builds the actions that hold other actions: steps in turn, side by side, repeated, or with their
 * time reshaped by an easing. Each class passes `begin`, `seek` and `finish` on to the actions it
 * holds and turns its own elapsed seconds into theirs, so the classes nest freely. `begin` must
 * come first, because it resets the progress that the other two rely on. The functions at the end
 * wrap the classes in an `Action`.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/scene/Actions.h"

namespace engine::act {
namespace {

constexpr double kEndless = std::numeric_limits<double>::infinity();

template <class Derived>
class CopyableStep : public ActionStep {
public:
    // `Derived` must be the inheriting class itself, as the cast is unchecked. The copy takes
    // along any progress made so far, which `begin` resets.
    std::unique_ptr<ActionStep> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

/// Goes through its steps a number of times. However far the time jumps, each step on the way begins and
/// finishes in turn.
class Series final : public CopyableStep<Series> {
public:
    Series(std::vector<Action> steps, double rounds) : steps_(std::move(steps)), rounds_(rounds) {
        for (const Action& step : steps_) roundSeconds_ += step.duration();
    }

    // Without the test, zero rounds of an endless step would give 0 * infinity, which is NaN.
    double duration() const override { return rounds_ > 0 ? roundSeconds_ * rounds_ : 0; }

    void begin(ActionRun&) override {
        stepsDone_ = 0;
        stepStart_ = 0;
        stepBegun_ = false;
    }

    // `seconds` counts from `begin`. With steps of 1 s and 2 s in two rounds, a first seek to 3.5
    // finishes both steps, begins the first again and seeks it to 0.5.
    void seek(ActionRun& run, double seconds) override {
        // A step may stop the run, and then no later step may begin. Without steps the comparison
        // fails at once, so the modulo below never divides by zero.
        while (!run.stopped &&
               static_cast<double>(stepsDone_) < rounds_ * static_cast<double>(steps_.size())) {
            Action& step = steps_[stepsDone_ % steps_.size()];
            // A step begins only once its predecessor has finished, so it reads the values that
            // the predecessor left.
            if (!std::exchange(stepBegun_, true)) step.begin(run);
            if (seconds + Action::kTolerance < stepStart_ + step.duration()) {
                // The previous step may have ended early by the tolerance, and an easing may run
                // backwards. Both can put `seconds` before the start of this step.
                step.seek(run, std::max(seconds - stepStart_, 0.0));
                return;
            }
            step.finish(run);
            stepStart_ += step.duration();
            stepBegun_ = false;
            ++stepsDone_;
        }
    }

    // Seeking past the end also begins and finishes the steps that were not reached yet.
    void finish(ActionRun& run) override { seek(run, duration() + Action::kTolerance); }

private:
    std::vector<Action> steps_;
    double rounds_;
    double roundSeconds_ = 0;
    std::size_t stepsDone_ = 0;
    double stepStart_ = 0;
    bool stepBegun_ = false;
};

class Together final : public CopyableStep<Together> {
public:
    explicit Together(std::vector<Action> steps) : steps_(std::move(steps)) {
        for (const Action& step : steps_) seconds_ = std::max(seconds_, step.duration());
    }

    double duration() const override { return seconds_; }

    void begin(ActionRun& run) override {
        // Clears the marks of an earlier round, since a `repeat` begins the same object again.
        finished_.assign(steps_.size(), false);
        for (Action& step : steps_) step.begin(run);
    }

    void seek(ActionRun& run, double seconds) override {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            // The longest steps follow an easing beyond the end, so only `finish` ends them.
            const double length = steps_[i].duration();
            // With steps of 1 s and 3 s, a seek to 2 finishes the first and moves the second to 2.
            // A finished step stays finished even if an easing swings back.
            if (length < seconds_ && seconds + Action::kTolerance >= length) finishStep(run, i);
            if (!finished_[i]) steps_[i].seek(run, seconds);
        }
    }

    void finish(ActionRun& run) override {
        for (std::size_t i = 0; i < steps_.size(); ++i) finishStep(run, i);
    }

private:
    // Both `seek` and `finish` come here, and the mark lets each step finish once per `begin`.
    void finishStep(ActionRun& run, std::size_t index) {
        if (finished_[index]) return;
        finished_[index] = true;
        steps_[index].finish(run);
    }

    std::vector<Action> steps_;
    std::vector<bool> finished_;
    double seconds_ = 0;
};

class Eased final : public CopyableStep<Eased> {
public:
    Eased(Easing easing, Action step) : easing_(std::move(easing)), step_(std::move(step)) {}

    double duration() const override { return step_.duration(); }
    void begin(ActionRun& run) override { step_.begin(run); }
    // Bypasses the easing, so the step reaches its exact end even where the curve does not end at
    // 1.
    void finish(ActionRun& run) override { step_.finish(run); }

    void seek(ActionRun& run, double seconds) override {
        // Only the share of time is clamped; the eased share may leave 0 to 1 and overshoot. With
        // `ease::in(2)` on a 2 s step, a seek to 1 gives 0.5, then 0.25, and seeks the step to 0.5
        // s.
        const auto share = static_cast<float>(std::clamp(seconds / duration(), 0.0, 1.0));
        step_.seek(run, easing_(share) * duration());
    }

private:
    Easing easing_;
    Action step_;
};

Action series(std::vector<Action> steps, double rounds) {
    return Action(std::make_unique<Series>(std::move(steps), rounds));
}

}  // namespace

Action sequence(std::vector<Action> steps) {
    return series(std::move(steps), 1);
}

Action together(std::vector<Action> steps) {
    return Action(std::make_unique<Together>(std::move(steps)));
}

Action repeat(int times, Action step) {
    // Zero or negative `times` gives an action of no duration whose step never begins.
    return series({std::move(step)}, times);
}

Action forever(Action step) {
    // A step that takes no time would never let the tick end.
    const bool instant = step.duration() < Action::kTolerance;
    return series({std::move(step), instant ? wait(kTickSeconds) : Action{}}, kEndless);
}

Action eased(Easing easing, Action step) {
    // `Eased::seek` divides by the duration and multiplies by it again, which has no useful result
    // for zero or infinity.
    if (!easing || step.duration() <= 0 || std::isinf(step.duration())) return step;
    return Action(std::make_unique<Eased>(std::move(easing), std::move(step)));
}

}  // namespace engine::act
