#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

/// Writes one line to standard error. Safe on any thread.
void logLine(std::string_view line);

/// The same with a fmt pattern: `log("{} files", count)`.
template <class... Args>
void log(fmt::format_string<Args...> pattern, Args&&... args) {
    logLine(fmt::format(pattern, std::forward<Args>(args)...));
}

/// Logs that something the game needs is missing or unreadable; `kind` is "frame", "file", "child"...
/// The game plays on, while development tools treat it as a failure.
void reportMissing(std::string_view kind, std::string_view name);

/// Watchers for tools and tests; an empty function removes one. They run on the thread that logs.
void watchLog(std::function<void(std::string_view line)> watcher);
void watchMissing(std::function<void(std::string_view line)> watcher);

}  // namespace engine
