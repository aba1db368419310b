#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

/// Advances the actions of all nodes, in the order they were started. Nodes reach it through
/// `Node::run` and its companions.
class ActionRunner {
public:
    void start(Node& node, Action action, int tag);
    /// Without a tag, both look at all the node's actions.
    void stop(const Node& node, std::optional<int> tag = {});
    bool has(const Node& node, std::optional<int> tag = {}) const;

    /// An action started during this call waits for the next.
    void tick();

private:
    struct Running {
        Action action;
        ActionRun run;
        int tag;
        int ticks = 0;

        bool matches(const Node& node, std::optional<int> wantedTag) const {
            return !run.stopped && &run.node == &node && wantedTag.value_or(tag) == tag;
        }
    };

    static void advance(Running& running);

    std::vector<std::unique_ptr<Running>> running_;
};

/// Never destroyed.
ActionRunner& actionRunner();

}  // namespace engine
