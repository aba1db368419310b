#pragma once

#include <functional>
#include <string>

/// Runs a function once, later, on the main thread; never inside the call. Delays are seconds.
class AsyncUtils {
public:
    /// Main thread only. An empty function is ignored.
    static void delayCall(float delay, std::function<void()> function);

    /// Safe on any thread. The delay starts at the next tick; calls reach the scheduler in the order they
    /// were made, and a later one replaces a pending one of the same key.
    static void call(const std::string& key, float delay, std::function<void()> function);
    static void call(const std::string& key, std::function<void()> function);
};
