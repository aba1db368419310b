/*
 * Keeps the list of running actions and moves each one on by a fixed step per tick while its
 * node's time runs. Stopping or finishing only marks an entry, and the end of a tick removes the
 * marked ones. That lets callbacks start and stop actions while the list is being walked.
 */
#include "engine/scene/ActionRunner.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionRunner::start(Node& node, Action action, int tag) {
    running_.push_back(std::make_unique<Running>(Running{std::move(action), {node}, tag}));
}

void ActionRunner::stop(const Node& node, std::optional<int> tag) {
    for (const auto& running : running_) running->run.stopped |= running->matches(node, tag);
}

bool ActionRunner::has(const Node& node, std::optional<int> tag) const {
    return std::ranges::any_of(running_, [&](const auto& running) { return running->matches(node, tag); });
}

void ActionRunner::tick() {
    // By index: callbacks append to the list.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entry lives on the heap, so this reference survives when a callback's append makes
        // the list reallocate.
        Running& running = *running_[i];
        if (!running.run.stopped && running.run.node.isTimeRunning()) advance(running);
    }

    // Destroyed after the list is whole again: what an action captured may call back in.
    std::vector<std::unique_ptr<Running>> ended;
    for (auto& running : running_) {
        if (running->run.stopped) ended.push_back(std::move(running));
    }
    // Moving an entry out left a null pointer in its place; the others keep their order.
    if (!ended.empty()) std::erase(running_, nullptr);
}

void ActionRunner::advance(Running& running) {
    // The first tick both begins the action and counts as elapsed time. At 60 ticks a second, half
    // a second finishes on tick 30, and an action of no duration begins and finishes in one tick.
    // An infinite one never reaches `finish`.
    if (running.ticks++ == 0) running.action.begin(running.run);
    const double seconds = static_cast<double>(running.ticks) / kTicksPerSecond;
    if (seconds + Action::kTolerance < running.action.duration()) {
        running.action.seek(running.run, seconds);
        return;
    }
    running.action.finish(running.run);
    running.run.stopped = true;
}

ActionRunner& actionRunner() {
    static auto& instance = *new ActionRunner;
    return instance;
}

}  // namespace engine
