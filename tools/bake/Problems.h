#pragma once

#include <atomic>
#include <cstdio>
#include <exception>
#include <string>

namespace bake {

/// Reports bad sources by name, and lets the bake go on so that one run shows them all. Thread-safe.
class Problems {
public:
    /// Returns whether `work` got through.
    template <typename Work>
    bool attempt(const std::string& source, const Work& work) {
        try {
            work();
            return true;
        } catch (const std::exception& problem) {
            std::fprintf(stderr, "%s: error: %s\n", source.c_str(), problem.what());
            any_ = true;
            return false;
        }
    }

    bool any() const { return any_; }

private:
    std::atomic<bool> any_ = false;
};

}  // namespace bake
