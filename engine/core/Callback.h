#pragma once

#include <functional>
#include <utility>

namespace engine {

using Callback = std::function<void()>;

/// Calls `function` unless it is empty. It works on a copy, so the function may replace itself.
template <class... Parameters, class... Args>
void notify(std::function<void(Parameters...)> function, Args&&... args) {
    if (function) function(std::forward<Args>(args)...);
}

}  // namespace engine
