/*
 * Counts scheduled functions down in steps of kTick seconds and runs those that fall due. A tick
 * first runs what was posted, then ages the entries, collects the due ones in order, fires them,
 * and last removes what was cancelled. Cancelling only sets a flag, so functions may change the
 * schedule while a tick runs. A mutex guards the posted functions; the entries have none.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {
namespace {

constexpr double kTick = 1.0 / kTicksPerSecond;
/// Times arrive as floats, so 0.05 s must still count as three ticks.
constexpr double kTolerance = 1e-5;

}  // namespace

struct Scheduler::Entry {
    const void* target;
    std::string key;
    Function function;
    double interval;
    // Calls still to come after the next one: 2 means three more calls in all, and a negative
    // number never runs out.
    int callsLeftAfterNext;
    /// Seconds until it is due; negative when it is overdue.
    double wait;
    double sinceLastCall = 0;
    bool paused = false;
    bool cancelled = false;

    bool is(const void* otherTarget, std::string_view otherKey) const {
        return target == otherTarget && !cancelled && key == otherKey;
    }
};

void Scheduler::schedule(const void* target, std::string key, Timing timing, Function function) {
    cancel(target, key);
    const double interval = std::max(timing.interval, 0.0f);
    entries_.push_back(
        std::make_shared<Entry>(Entry{target, std::move(key), std::move(function), interval, timing.repeat,
                                      timing.delay > 0 ? timing.delay : interval}));
}

void Scheduler::scheduleOnce(const void* target, std::string key, float delay, Callback function) {
    schedule(target, std::move(key), {.repeat = 0, .delay = delay}, [function = std::move(function)](float) {
        if (function) function();
    });
}

void Scheduler::cancel(const void* target, std::string_view key) {
    for (const auto& entry : entries_) entry->cancelled |= entry->is(target, key);
}

void Scheduler::cancelAll(const void* target) {
    for (const auto& entry : entries_) entry->cancelled |= entry->target == target;
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const {
    return std::ranges::any_of(entries_, [&](const auto& entry) { return entry->is(target, key); });
}

void Scheduler::pause(const void* target) {
    for (const auto& entry : entries_) entry->paused |= entry->target == target;
}

void Scheduler::resume(const void* target) {
    for (const auto& entry : entries_) entry->paused &= entry->target != target;
}

void Scheduler::post(Callback function) {
    const std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(function));
}

void Scheduler::tick() {
    runPosted();

    for (const auto& entry : entries_) {
        if (entry->paused || entry->cancelled) continue;
        entry->wait -= kTick;
        entry->sinceLastCall += kTick;
        // 0.05f is slightly more than 0.05, so three ticks of 1/60 s leave a tiny positive wait.
        // Without the tolerance the entry would run a tick late.
        if (entry->wait > kTolerance) continue;
        const auto dueLater = [](double wait, const auto& other) { return wait + kTolerance < other->wait; };
        // The longest overdue comes first, and times within the tolerance count as equal, which
        // keeps the order of insertion. The shared pointer in due_ keeps an entry alive even if a
        // function clears the schedule.
        due_.insert(std::upper_bound(due_.begin(), due_.end(), entry->wait, dueLater), entry);
    }
    for (const auto& entry : due_) {
        // An earlier function of this tick may have cancelled or paused it. A paused one stays
        // overdue and runs at the first tick after it is resumed.
        if (!entry->cancelled && !entry->paused) fire(*entry);
    }
    due_.clear();
    dropCancelled();
}

void Scheduler::clear() {
    for (const auto& entry : entries_) entry->cancelled = true;
    dropCancelled();
    std::vector<Callback> posted;
    const std::lock_guard lock(postedMutex_);
    posted.swap(posted_);
}

void Scheduler::runPosted() {
    std::vector<Callback> posted;
    {
        const std::lock_guard lock(postedMutex_);
        // Taking the list out lets the functions run without the lock, so they can post again;
        // that waits for the next tick.
        posted.swap(posted_);
    }
    for (const Callback& function : posted) {
        if (function) function();
    }
}

void Scheduler::fire(Entry& entry) {
    // The remainder carries over so that a series does not drift, but never adds up to a backlog.
    entry.wait = std::max(entry.wait + entry.interval, 0.0);
    // Marked before the call, so that the function finds its key free and may schedule it again.
    if (entry.callsLeftAfterNext == 0) entry.cancelled = true;
    if (entry.callsLeftAfterNext > 0) --entry.callsLeftAfterNext;
    const auto elapsed = static_cast<float>(std::exchange(entry.sinceLastCall, 0.0));
    if (entry.function) entry.function(elapsed);
}

void Scheduler::dropCancelled() {
    // Destroyed after the list is whole again: what a function captured may call back in.
    std::vector<std::shared_ptr<Entry>> dropped;
    for (auto& entry : entries_) {
        if (entry->cancelled) dropped.push_back(std::move(entry));
    }
    if (!dropped.empty()) std::erase(entries_, nullptr);
}

Scheduler& scheduler() {
    static auto& instance = *new Scheduler;
    return instance;
}

}  // namespace engine
