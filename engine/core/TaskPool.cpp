/*
 * Runs jobs on detached threads, with one queue for each lane, and hands their completions to the
 * caller of deliverCompletions(). run() queues a job and starts a worker if its lane has a thread
 * to spare; the worker drains the queue and ends. One mutex guards queues, completions and
 * tickets, and it is not held while a job or a completion runs. Each worker shares ownership of
 * the state, which can therefore outlive the pool.
 */
#include "engine/core/TaskPool.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr unsigned kFewestParallelThreads = 2;
constexpr unsigned kMostParallelThreads = 8;

}  // namespace

int TaskPool::parallelThreads() {
    // The system may report 0 cores when it cannot tell, which the lower bound turns into 2.
    static const int threads = static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), kFewestParallelThreads, kMostParallelThreads));
    return threads;
}

/// Shared with the workers, which are detached and end when their lane is empty.
struct TaskPool::State {
    struct Job {
        std::uint64_t ticket;
        Callback work;
    };
    struct Queue {
        std::deque<Job> waiting;
        int workers = 0;
    };
    struct Completion {
        Callback done;
        bool ready = false;
    };

    Queue& queueOf(Lane lane) { return queues[static_cast<std::size_t>(lane)]; }
    static int threadsOf(Lane lane) {
        return lane == Lane::Parallel || lane == Lane::Downloads || lane == Lane::Pictures ? parallelThreads()
                                                                                           : 1;
    }
    void drain(Lane lane);

    std::mutex mutex;
    std::condition_variable workerEnded;
    std::array<Queue, static_cast<std::size_t>(Lane::Parallel) + 1> queues;
    std::map<std::uint64_t, Completion> completions;
    std::uint64_t nextTicket = 0;
};

void TaskPool::State::drain(Lane lane) {
    std::unique_lock lock(mutex);
    Queue& queue = queueOf(lane);
    while (!queue.waiting.empty()) {
        Job job = std::move(queue.waiting.front());
        queue.waiting.pop_front();
        lock.unlock();
        try {
            if (job.work) job.work();
        } catch (const std::exception& error) {
            log("A background task failed: {}", error.what());
        }
        // Destroys the captures here on the worker, outside the lock and before the completion can
        // be delivered.
        job.work = nullptr;
        lock.lock();
        // Not found when the job came without a completion or dropCompletions() has forgotten it.
        // A job whose exception was logged counts as finished too.
        if (const auto found = completions.find(job.ticket); found != completions.end()) {
            found->second.ready = true;
        }
    }
    // Still under the lock that saw the queue empty, so run() cannot count on a worker that is
    // about to leave.
    --queue.workers;
    workerEnded.notify_all();
}

TaskPool::TaskPool() : state_(std::make_shared<State>()) {}

TaskPool::~TaskPool() = default;

void TaskPool::run(Lane lane, Callback work, Callback done) {
    const std::lock_guard lock(state_->mutex);
    const std::uint64_t ticket = state_->nextTicket++;
    if (done) state_->completions[ticket].done = std::move(done);
    State::Queue& queue = state_->queueOf(lane);
    queue.waiting.push_back({ticket, std::move(work)});
    if (queue.workers >= State::threadsOf(lane)) return;
    ++queue.workers;
    std::thread([state = state_, lane] { state->drain(lane); }).detach();
}

void TaskPool::waitFor(Lane lane) {
    std::unique_lock lock(state_->mutex);
    state_->workerEnded.wait(lock, [&] { return state_->queueOf(lane).workers == 0; });
}

void TaskPool::waitUntilIdle() {
    std::unique_lock lock(state_->mutex);
    state_->workerEnded.wait(lock, [&] {
        return std::ranges::all_of(state_->queues,
                                   [](const State::Queue& queue) { return queue.workers == 0; });
    });
}

void TaskPool::deliverCompletions() {
    std::vector<Callback> ready;
    {
        const std::lock_guard lock(state_->mutex);
        // The map is in ticket order, but unfinished work holds nothing up: with ticket 4 unready
        // and 5 ready, 5 is delivered now and 4 later.
        for (auto it = state_->completions.begin(); it != state_->completions.end();) {
            if (!it->second.ready) {
                ++it;
                continue;
            }
            ready.push_back(std::move(it->second.done));
            it = state_->completions.erase(it);
        }
    }
    for (const Callback& done : ready) done();
}

void TaskPool::dropCompletions() {
    // Declared before the lock, so the captures are destroyed with the mutex free and may call
    // run().
    decltype(State::completions) dropped;
    const std::lock_guard lock(state_->mutex);
    dropped.swap(state_->completions);
}

TaskPool& tasks() {
    static auto& instance = *new TaskPool;
    return instance;
}

}  // namespace engine
