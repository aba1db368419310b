#pragma once

#include <thread>

namespace engine {

/// Turns SIGINT and SIGTERM into the window's quit event while it lives, which wakes a sleeping frame loop.
/// Afterwards they are ignored, so that a second one cannot cut the last save short.
class EndSignals {
public:
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    /// A signal handler may not touch the event queue, so this thread does.
    std::jthread relay_;
};

}  // namespace engine
