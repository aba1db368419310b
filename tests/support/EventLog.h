#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/input/EventHub.h"

namespace test {

/// Notes the custom events of the given names, in the order in which they come.
class EventLog {
public:
    using Names = std::vector<std::string>;

    explicit EventLog(const Names& names) {
        for (const std::string& name : names) {
            listeners_.emplace_back(
                engine::events().listenGlobally(name, [this, name] { heard_.push_back(name); }));
        }
    }
    EventLog(const EventLog&) = delete;
    ~EventLog() {
        for (engine::Listener* listener : listeners_) listener->remove();
    }

    /// What has come since the last call.
    Names take() { return std::exchange(heard_, {}); }

private:
    std::vector<engine::Ptr<engine::Listener>> listeners_;
    Names heard_;
};

}  // namespace test
