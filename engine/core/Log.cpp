/*
 * Writes log lines to standard error and passes them to optional watchers. A missing thing is
 * logged as an ordinary line first and then given to its own watcher, all under one lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct Watchers {
    // Recursive because reportMissing holds it while calling logLine, and a watcher for missing
    // things may log as well.
    std::recursive_mutex mutex;
    std::function<void(std::string_view)> log;
    std::function<void(std::string_view)> missing;
};

Watchers& watchers() {
    // Never destroyed, so that destructors running at exit can still log.
    static auto& instance = *new Watchers;
    return instance;
}

}  // namespace

void logLine(std::string_view line) {
    const std::lock_guard lock(watchers().mutex);
    if (line.ends_with('\n')) line.remove_suffix(1);
    // The length is passed along because a view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (watchers().log) watchers().log(line);
}

void reportMissing(std::string_view kind, std::string_view name) {
    const std::string line = fmt::format("Missing or unreadable {}: {}", kind, name);
    const std::lock_guard lock(watchers().mutex);
    logLine(line);
    if (watchers().missing) watchers().missing(line);
}

void watchLog(std::function<void(std::string_view)> watcher) {
    const std::lock_guard lock(watchers().mutex);
    watchers().log = std::move(watcher);
}

void watchMissing(std::function<void(std::string_view)> watcher) {
    const std::lock_guard lock(watchers().mutex);
    watchers().missing = std::move(watcher);
}

}  // namespace engine
