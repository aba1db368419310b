#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"
#include "engine/scene/Easing.h"

/// The actions that `Node::run` takes. Durations are seconds, and every change starts from the value
/// that the node has when the step begins:
///
///     node->run(act::sequence(act::fadeIn(0.2f), act::wait(1), act::call(done), act::removeSelf()));
namespace engine::act {

Action moveTo(float seconds, Vec2 position);
/// Adds to whatever else moves the node meanwhile.
Action moveBy(float seconds, Vec2 offset);
Action scaleTo(float seconds, float scale);
Action scaleTo(float seconds, float scaleX, float scaleY);
/// Degrees clockwise, the shorter way round.
Action rotateTo(float seconds, float degrees);
Action rotateBy(float seconds, float degrees);
Action fadeTo(float seconds, std::uint8_t opacity);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action tintTo(float seconds, Color color);
Action wait(float seconds);
/// Passes a value that runs from `from` to exactly `to`.
Action tween(float seconds, float from, float to, std::function<void(float value)> apply);

/// What a custom action does with its share of the way, 0 to 1.
using Progress = std::function<void(float share)>;
/// A change of the caller's own: `start` reads the node when the step begins.
Action custom(float seconds, std::function<Progress(Node& node)> start);

// Instant steps. Like all others they run in a later tick, never inside `Node::run`.
Action call(Callback function);
Action withNode(std::function<void(Node& node)> function);
Action place(Vec2 position);
Action show();
Action hide();
Action removeSelf();

Action sequence(std::vector<Action> steps);
/// Runs the steps side by side and lasts as long as the longest.
Action together(std::vector<Action> steps);
Action repeat(int times, Action step);
Action forever(Action step);
Action eased(Easing easing, Action step);

template <class... More>
Action sequence(Action first, More... more) {
    return sequence(std::vector<Action>{std::move(first), std::move(more)...});
}

template <class... More>
Action together(Action first, More... more) {
    return together(std::vector<Action>{std::move(first), std::move(more)...});
}

}  // namespace engine::act
