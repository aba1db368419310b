#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "tests/support/Ticks.h"

namespace test {

/// Catches what a server operation calls back with: pass `callback()`, then `wait()`.
template <class... Values>
class Answer {
public:
    static constexpr int kNoAnswer = -12345;

    auto callback() const {
        return [state = state_](int code, const Values&... values) {
            *state = {state->calls + 1, code, {values...}};
        };
    }

    /// Lets the longest reply delay pass, checks that the one call came only then, and returns the code.
    int wait() const {
        EXPECT_EQ(calls(), 0) << "answered inside the request";
        runSeconds(0.25f);
        EXPECT_EQ(calls(), 1);
        return std::exchange(state_->calls, 0) ? state_->code : kNoAnswer;
    }

    /// Since the last `wait`.
    int calls() const { return state_->calls; }
    int code() const { return state_->code; }
    const std::tuple<Values...>& values() const { return state_->values; }
    const auto& operator*() const { return std::get<0>(values()); }
    const auto* operator->() const { return &**this; }

private:
    struct State {
        int calls = 0;
        int code = kNoAnswer;
        std::tuple<Values...> values;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace test
