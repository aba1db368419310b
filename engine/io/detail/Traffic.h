#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine::http {

/// Numbers the requests in the order sent. An abort calls off every number given so far.
using Ticket = std::uint64_t;

/// The requests that are under way, and which of them an abort has called off. Safe on any thread.
class Traffic {
public:
    Ticket enter();
    /// Each entered request leaves once, when its answer is made.
    void leave();
    /// Calls off every request entered so far, and waits until they have all left.
    void abortAll();
    bool isAborted(Ticket ticket) const { return ticket < firstWanted_; }

private:
    std::mutex mutex_;
    std::condition_variable left_;
    int active_ = 0;
    Ticket nextTicket_ = 0;
    std::atomic<Ticket> firstWanted_ = 0;
};

/// Never destroyed.
Traffic& traffic();

}  // namespace engine::http
