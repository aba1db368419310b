#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Timing.h"

namespace engine {

/// Runs functions on the main thread at ticks of game time.
///
/// An entry is keyed by (target, key), where the target is any address. Scheduling a live key restarts
/// it. No entry runs inside the call that schedules it, or twice in a tick. Entries due in one tick run
/// by due time, then by insertion; they may add, cancel or replace any entry, their own too.
class Scheduler {
public:
    /// Takes the seconds since its previous call, or since it was scheduled.
    using Function = std::function<void(float elapsed)>;

    void schedule(const void* target, std::string key, Timing timing, Function function);
    void scheduleOnce(const void* target, std::string key, float delay, Callback function);
    void cancel(const void* target, std::string_view key);
    void cancelAll(const void* target);
    bool isScheduled(const void* target, std::string_view key) const;

    /// Stops the time of the entries that the target has now. Not counted: one `resume` undoes any
    /// number of them.
    void pause(const void* target);
    void resume(const void* target);

    /// Runs the function at the start of the next tick, in the order posted. The one operation that is
    /// safe on any thread.
    void post(Callback function);

    /// One tick: what was posted, then the entries that are due. The director calls it.
    void tick();
    /// Drops every entry and everything posted, without running them.
    void clear();

private:
    struct Entry;

    void runPosted();
    void fire(Entry& entry);
    void dropCancelled();

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Entry>> due_;
    std::mutex postedMutex_;
    std::vector<Callback> posted_;
};

/// Never destroyed, so it is safe to use from the destructors of globals.
Scheduler& scheduler();

}  // namespace engine
