#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace drive {

/// Why a command, and with it the run, cannot go on.
class Failure : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// One line of a script, taken word by word. Whatever asks for something that is not there throws Failure.
class Words {
public:
    /// The line must outlive the object.
    explicit Words(std::string_view line);

    bool empty() const { return rest_.empty(); }
    bool startsWithNumber() const;

    std::string word();
    /// Takes the next word only if it is this one.
    bool take(std::string_view expected);
    float number();
    int integer(int lowest, int highest);
    engine::Vec2 point();
    /// The rest of the line.
    std::string text();
    void expectEnd() const;

private:
    std::string_view peek() const;

    std::string_view rest_;
};

}  // namespace drive
