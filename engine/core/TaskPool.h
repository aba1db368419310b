#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Callback.h"

namespace engine {

/// Runs slow work off the main thread and brings its completion back.
///
/// Completions run at the start of a tick, in the order in which their work was handed in. What `work`
/// captures is destroyed on the worker, so it must not hold nodes; `done` may.
class TaskPool {
public:
    /// The work of one lane runs in order on one thread. `Requests` holds the HTTP requests that wait for
    /// their turn. `Downloads`, `Pictures` and `Parallel` work runs side by side on up to parallelThreads()
    /// threads of each lane, and what finds them all busy waits for one, so no task of those lanes may wait
    /// for another of its lane. `Downloads` holds the fetches of files from other servers and `Pictures`
    /// the decodes of pictures, which may both be slow, so that they never hold up the game's own requests
    /// on `Parallel`.
    enum class Lane { General, Saves, Requests, Downloads, Pictures, Parallel };

    /// The number of cores, within 2 to 8: each thread of the lane may hold a decoded picture or a
    /// transfer, and more than this only costs memory.
    static int parallelThreads();

    TaskPool();
    ~TaskPool();

    /// Safe on any thread.
    void run(Lane lane, Callback work, Callback done = {});

    /// Blocks until the lane has no work left. It runs no completion.
    void waitFor(Lane lane);
    /// The same for all lanes.
    void waitUntilIdle();

    /// Runs the completions of the finished work. The director calls it.
    void deliverCompletions();
    /// Forgets the completions of all work handed in so far.
    void dropCompletions();

private:
    struct State;
    std::shared_ptr<State> state_;
};

/// Never destroyed.
TaskPool& tasks();

}  // namespace engine
