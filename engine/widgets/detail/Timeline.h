#pragma once

#include <array>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// The keyed animation of a layout, kept as a hidden child of its root. Each track moves one property of
/// one node in straight lines between its keys, and starts again after its last.
class Timeline : public Node {
public:
    static constexpr const char* kName = "(timeline)";

    /// Properties use as many of the numbers as they need.
    using Value = std::array<float, 3>;
    struct Key {
        float seconds;
        Value value;
    };
    struct Track {
        Weak<Node> target;
        void (*apply)(Node& node, const Value& value);
        /// At least one, in order of time.
        std::vector<Key> keys;
    };

    explicit Timeline(std::vector<Track> tracks);

    void play();
    void update(float seconds) override;

private:
    std::vector<Track> tracks_;
    double elapsed_ = 0;
};

}  // namespace engine
