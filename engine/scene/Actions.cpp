/*
 * Builds the actions that change a node, nearly all on one step type. When a run begins, the step
 * hands the node to a start function, which reads the starting values and returns a progress
 * function. That function then receives the share of time passed, and exactly 1 at the end.
 * Starting values therefore belong to the run, not to the moment the action was made. Instant
 * actions do their work in the start function and return no progress.
 */
#include "engine/scene/Actions.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine::act {
namespace {

// A clone copies `progress_` too, which may still refer to the earlier node, so `begin` must
// replace it before any `seek` or `finish`.
class Change final : public ActionStep {
public:
    // A negative duration counts as none.
    Change(float seconds, std::function<Progress(Node&)> start)
        : seconds_(std::max(seconds, 0.0f)), start_(std::move(start)) {}

    std::unique_ptr<ActionStep> clone() const override { return std::make_unique<Change>(*this); }
    double duration() const override { return seconds_; }
    void begin(ActionRun& run) override { progress_ = start_ ? start_(run.node) : nullptr; }

    void seek(ActionRun&, double seconds) override {
        // The share is not clamped, so an easing can take it below 0 or above 1. Without a
        // duration there is nothing to divide by, and only `finish` reports progress.
        if (progress_ && seconds_ > 0) progress_(static_cast<float>(seconds / seconds_));
    }

    void finish(ActionRun&) override {
        // Ticks need not land on the duration, so the end is given as exactly 1 rather than worked
        // out.
        if (progress_) progress_(1);
    }

private:
    double seconds_;
    std::function<Progress(Node&)> start_;
    Progress progress_;
};

/// Lands exactly on `to`, and keeps a value that does not change.
float mix(float from, float to, float share) {
    // Rounding could miss the target: from 1e8 to 1, the float difference is -1e8 and the sum
    // would be 0.
    return share == 1 ? to : from + (to - from) * share;
}

std::uint8_t mixByte(std::uint8_t from, std::uint8_t to, float share) {
    // An overshooting share of 1.2 from 200 to 250 gives 260, held at 255 because it would not fit
    // a byte. Fractions are cut off: halfway from 0 to 255 is 127.
    return static_cast<std::uint8_t>(std::clamp(mix(from, to, share), 0.0f, 255.0f));
}

// Each step sets the angle from the one at the start, so a rotation set by other code meanwhile is
// overwritten.
Progress turn(Node& node, float degrees) {
    return
        [&node, from = node.rotation(), degrees](float share) { node.setRotation(from + degrees * share); };
}

}  // namespace

Action custom(float seconds, std::function<Progress(Node&)> start) {
    return Action(std::make_unique<Change>(seconds, std::move(start)));
}

Action moveTo(float seconds, Vec2 position) {
    return custom(seconds, [position](Node& node) {
        return [&node, from = node.position(), position](float share) {
            node.setPosition({mix(from.x, position.x, share), mix(from.y, position.y, share)});
        };
    });
}

Action moveBy(float seconds, Vec2 offset) {
    return custom(seconds, [offset](Node& node) {
        return [&node, offset, from = node.position(), last = node.position()](float share) mutable {
            // Takes in whatever moved the node since the last step, so several moves can add up.
            // With an offset of 10 from 0, half the time puts x at 5. If other code then moves it
            // to 8, `from` becomes 3, and a share of 0.6 gives 9.
            from += node.position() - last;
            node.setPosition(from + offset * share);
            // Read back from the node, so that a position it adjusts when set is not taken for an
            // outside move on the next step.
            last = node.position();
        };
    });
}

Action scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action scaleTo(float seconds, float scaleX, float scaleY) {
    return custom(seconds, [=](Node& node) {
        return [=, &node, fromX = node.scaleX(), fromY = node.scaleY()](float share) {
            node.setScale(mix(fromX, scaleX, share), mix(fromY, scaleY, share));
        };
    });
}

Action rotateTo(float seconds, float degrees) {
    return custom(seconds, [degrees](Node& node) {
        // Takes the shorter way round, at most half a turn. From 350 to 10 the remainder of -340
        // is 20, so the rotation is set up to 370 rather than back to 10.
        return turn(node, std::remainder(degrees - node.rotation(), 360.0f));
    });
}

Action rotateBy(float seconds, float degrees) {
    // The angle is not reduced: 720 makes two full turns.
    return custom(seconds, [degrees](Node& node) { return turn(node, degrees); });
}

Action fadeTo(float seconds, std::uint8_t opacity) {
    return custom(seconds, [opacity](Node& node) {
        return [&node, from = node.opacity(), opacity](float share) {
            node.setOpacity(mixByte(from, opacity, share));
        };
    });
}

Action fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}

Action fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

Action tintTo(float seconds, Color color) {
    return custom(seconds, [color](Node& node) {
        return [&node, from = node.color(), color](float share) {
            node.setColor({mixByte(from.r, color.r, share), mixByte(from.g, color.g, share),
                           mixByte(from.b, color.b, share)});
        };
    });
}

Action wait(float seconds) {
    // With no start function there is no progress either, so the step only takes up time.
    return custom(seconds, nullptr);
}

Action tween(float seconds, float from, float to, std::function<void(float)> apply) {
    // Without a function it still lasts its full duration.
    if (!apply) return wait(seconds);
    return custom(seconds, [=, apply = std::move(apply)](Node&) {
        return [=](float share) { apply(mix(from, to, share)); };
    });
}

Action call(Callback function) {
    // An empty action, which takes no time.
    if (!function) return {};
    return withNode([function = std::move(function)](Node&) { function(); });
}

Action withNode(std::function<void(Node&)> function) {
    // The function runs when the step begins, and again each time the step is begun anew.
    return custom(0, [function = std::move(function)](Node& node) {
        if (function) function(node);
        // Empty, so `finish` has nothing to call and does not touch the node after the function
        // has run.
        return Progress{};
    });
}

Action place(Vec2 position) {
    return withNode([position](Node& node) { node.setPosition(position); });
}

Action show() {
    return withNode([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return withNode([](Node& node) { node.setVisible(false); });
}

Action removeSelf() {
    return withNode([](Node& node) { node.removeFromParent(); });
}

}  // namespace engine::act
