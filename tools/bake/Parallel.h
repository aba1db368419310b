#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace bake {

/// Calls `work` with 0 to `count` - 1 on all processors, and waits for the last call. It must not throw.
inline void forEachInParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> threads(
        std::min<size_t>(count, std::max(1U, std::thread::hardware_concurrency())));
    for (std::jthread& thread : threads) {
        thread = std::jthread([&] {
            for (size_t i = next++; i < count; i = next++) work(i);
        });
    }
}

}  // namespace bake
