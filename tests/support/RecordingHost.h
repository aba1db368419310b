#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/platform/Host.h"

namespace test {

/// An installed host that has every method, notes the calls, and answers from `answers` or with 0 or "".
class RecordingHost : public Host {
public:
    using Names = std::vector<std::string>;

    RecordingHost() { install(this); }
    ~RecordingHost() override { install(nullptr); }

    std::optional<Value> call(std::string_view method, std::string_view signature,
                              const Arguments& given) override {
        const std::string& name = calls_.emplace_back(method);
        lastArguments = given;
        if (answers.contains(name)) return answers[name];
        if (signature.ends_with('V')) return Value();
        return signature.ends_with('I') ? Value(0) : Value(std::string());
    }

    /// The methods called since the last time.
    Names takeCalls() { return std::exchange(calls_, {}); }

    std::map<std::string, Value> answers;
    Arguments lastArguments;

private:
    Names calls_;
};

}  // namespace test
