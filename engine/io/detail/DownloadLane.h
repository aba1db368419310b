#pragma once

#include <functional>
#include <memory>

#include "engine/io/Http.h"
#include "engine/io/detail/Traffic.h"

namespace engine::http {

/// Every download of a file from another server, driven on one thread through one multi handle. At most
/// kMostDownloads run at once, and kMostDownloadsPerHost to one host; the others wait for a free place.
/// Those that a screen waits for take the places first, in the order sent. Then the background ones, in
/// the order sent, but each only while fewer than kMostDownloadsForBackground run in all and fewer than
/// kMostDownloadsPerHostForBackground to its host, so that none holds a place that a picture asked for
/// later needs. A download's time-out counts from its own start, so the wait for a place costs it nothing.
/// The thread is a task of the engine's Downloads lane, which runs while any download is under way or
/// waiting.
class DownloadLane {
public:
    DownloadLane();
    ~DownloadLane();

    /// Safe on any thread. `done` runs once on the main thread at a later tick.
    void add(Request request, Ticket ticket, std::function<void(const Response&)> done);
    /// Safe on any thread. The background downloads of the address added so far that have not started
    /// wait from now on as if a screen waited for them.
    void hurry(const std::string& url);

private:
    struct State;
    std::shared_ptr<State> state_;
};

/// Never destroyed.
DownloadLane& downloads();

}  // namespace engine::http
