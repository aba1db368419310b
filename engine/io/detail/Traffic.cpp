/*
 * Hands out rising tickets and counts the requests under way, so that an abort can move one mark
 * past them and wait for the count to reach zero.
 */
#include "engine/io/detail/Traffic.h"

namespace engine::http {

Ticket Traffic::enter() {
    const std::lock_guard lock(mutex_);
    ++active_;
    return nextTicket_++;
}

void Traffic::leave() {
    const std::lock_guard lock(mutex_);
    --active_;
    left_.notify_all();
}

void Traffic::abortAll() {
    std::unique_lock lock(mutex_);
    // Requests that enter during the wait get tickets from this mark upwards, so they are not
    // called off, but the wait counts them too.
    firstWanted_ = nextTicket_;
    left_.wait(lock, [&] { return active_ == 0; });
}

Traffic& traffic() {
    static auto& instance = *new Traffic;
    return instance;
}

}  // namespace engine::http
