/*
 * Takes a command line apart from the left, with rest_ as the only state. It is kept trimmed at
 * both ends, so empty() means that no word is left and peek() can start at its first character.
 * Numbers are taken before they are checked, so a Failure does not put the word back.
 */
#include "tools/drive/Words.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "engine/core/ParseNumber.h"

namespace drive {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// For blank text, min() turns npos into the size, and npos + 1 then wraps to 0, giving an empty
// view.
std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

}  // namespace

Words::Words(std::string_view line) : rest_(trimmed(line)) {}

std::string_view Words::peek() const {
    return rest_.substr(0, rest_.find_first_of(kBlanks));
}

bool Words::startsWithNumber() const {
    return engine::parseNumber<float>(peek()).has_value();
}

std::string Words::word() {
    if (empty()) throw Failure("an argument is missing");
    const std::string_view next = peek();
    rest_ = trimmed(rest_.substr(next.size()));
    return std::string(next);
}

// On "restart now", take("restart") leaves "now"; a different word stays in place.
bool Words::take(std::string_view expected) {
    return peek() == expected && !word().empty();
}

float Words::number() {
    const std::string next = word();
    if (const auto value = engine::parseNumber<float>(next)) return *value;
    throw Failure(fmt::format("\"{}\" is not a number", next));
}

int Words::integer(int lowest, int highest) {
    const std::string next = word();
    if (const auto value = engine::parseNumber<int>(next); value && *value >= lowest && *value <= highest)
        return *value;
    throw Failure(fmt::format("\"{}\" is not a whole number from {} to {}", next, lowest, highest));
}

engine::Vec2 Words::point() {
    const float x = number();
    return {x, number()};
}

std::string Words::text() {
    if (empty()) throw Failure("an argument is missing");
    return std::string(std::exchange(rest_, {}));
}

void Words::expectEnd() const {
    if (!empty()) throw Failure(fmt::format("\"{}\" is not expected here", rest_));
}

}  // namespace drive
