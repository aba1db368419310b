#pragma once

#include <memory>

namespace engine {

class Node;

/// One run of an action on a node.
struct ActionRun {
    Node& node;
    /// Set when a callback stops the action in mid-step; nothing more may happen then.
    bool stopped = false;
};

/// The behaviour behind an Action. A run calls `begin`, `seek` any number of times, then `finish`; a
/// repeated step goes through that again.
class ActionStep {
public:
    virtual ~ActionStep() = default;

    virtual std::unique_ptr<ActionStep> clone() const = 0;
    /// Seconds; infinite for a step that never ends.
    virtual double duration() const = 0;
    virtual void begin(ActionRun& run) = 0;
    /// An easing may pass a time outside the duration.
    virtual void seek(ActionRun& run, double seconds) = 0;
    virtual void finish(ActionRun& run) = 0;
};

/// A description of how a node changes over time, made by the functions of Actions.h. It is a value:
/// a copy can run on another node. An empty action does nothing and takes no time.
class Action {
public:
    /// Durations are sums of floats, so a step counts as over this many seconds early.
    static constexpr double kTolerance = 1e-5;

    Action() = default;
    explicit Action(std::unique_ptr<ActionStep> step) : step_(std::move(step)) {}
    Action(const Action& other) : step_(other.step_ ? other.step_->clone() : nullptr) {}
    Action(Action&&) noexcept = default;
    Action& operator=(const Action& other) { return *this = Action(other); }
    Action& operator=(Action&&) noexcept = default;
    ~Action() = default;

    double duration() const { return step_ ? step_->duration() : 0; }

    void begin(ActionRun& run) {
        if (step_ && !run.stopped) step_->begin(run);
    }
    void seek(ActionRun& run, double seconds) {
        if (step_ && !run.stopped) step_->seek(run, seconds);
    }
    void finish(ActionRun& run) {
        if (step_ && !run.stopped) step_->finish(run);
    }

private:
    std::unique_ptr<ActionStep> step_;
};

}  // namespace engine
