/*
 * Collects the members of one JSON object as finished JSON text and joins them on demand. The
 * typed adders encode their value and pass it to `add`, which escapes the key and appends the
 * pair. `output` rebuilds the joined text when a change has marked it dirty, and otherwise returns
 * the copy kept from the last call. That cache is written inside const methods, so even concurrent
 * `output` calls on one object need a lock.
 */
#include "Classes/state/JsonCreator.h"

#include <fmt/format.h>

namespace {

/// Each character of the first text is written as a backslash and its counterpart in the second.
constexpr std::string_view kEscaped = "\b\t\n\f\r\"/\\";
// Both texts must keep the same length and order: a newline has index 2 in each and is written as
// a backslash and an n.
constexpr std::string_view kEscapeLetters = "btnfr\"/\\";

std::string btos(bool value) {
    return value ? "true" : "false";
}

template <class Value, class Encode>
std::string encodeArray(const std::vector<Value>& values, Encode encode) {
    std::vector<std::string> encoded;
    encoded.reserve(values.size());
    for (const Value& value : values) encoded.push_back(encode(value));
    return JsonCreator::createArray(encoded);
}

}  // namespace

// The value is stored untouched, so it must already be valid JSON text.
JsonCreator& JsonCreator::add(std::string_view key, std::string encodedValue) {
    if (key.empty()) return *this;
    members_.emplace_back(escape(key), std::move(encodedValue));
    dirty_ = true;
    return *this;
}

JsonCreator& JsonCreator::addString(std::string_view key, std::string_view value) {
    return add(key, escape(value));
}

JsonCreator& JsonCreator::addIntegerString(std::string_view key, int value) {
    return add(key, escape(itos(value)));
}

JsonCreator& JsonCreator::addFloatString(std::string_view key, float value) {
    return add(key, escape(ftos(value)));
}

JsonCreator& JsonCreator::addBooleanString(std::string_view key, bool value) {
    return add(key, escape(btos(value)));
}

JsonCreator& JsonCreator::addInteger(std::string_view key, int value) {
    return add(key, itos(value));
}

JsonCreator& JsonCreator::addFloat(std::string_view key, float value) {
    return add(key, ftos(value));
}

JsonCreator& JsonCreator::addBoolean(std::string_view key, bool value) {
    return add(key, btos(value));
}

JsonCreator& JsonCreator::addObject(std::string_view key, const JsonCreator& value) {
    return add(key, value.output());
}

JsonCreator& JsonCreator::addStringArray(std::string_view key, const std::vector<std::string>& values) {
    return add(key, encodeArray(values, escape));
}

JsonCreator& JsonCreator::addIntegerArray(std::string_view key, const std::vector<int>& values) {
    return add(key, encodeArray(values, itos));
}

JsonCreator& JsonCreator::addFloatArray(std::string_view key, const std::vector<float>& values) {
    return add(key, encodeArray(values, ftos));
}

JsonCreator& JsonCreator::addBooleanArray(std::string_view key, const std::vector<bool>& values) {
    return add(key, encodeArray(values, btos));
}

void JsonCreator::removeItem(std::string_view key) {
    // Stored keys are already escaped and quoted, so the argument is encoded the same way before
    // the comparison.
    std::erase_if(members_, [encoded = escape(key)](const auto& member) { return member.first == encoded; });
    dirty_ = true;
}

// A fresh object starts dirty, so the next `output` gives "{}" rather than the old text.
void JsonCreator::clear() {
    *this = {};
}

std::string JsonCreator::output() const {
    if (std::exchange(dirty_, false)) createStr();
    return text_;
}

void JsonCreator::createStr() const {
    text_ = "{";
    for (const auto& [key, value] : members_) {
        // More than the opening brace means that a member precedes this one and a comma is due.
        if (text_.size() > 1) text_ += ',';
        text_.append(key).append(":").append(value);
    }
    text_ += '}';
}

std::string JsonCreator::escape(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        if (const std::size_t index = kEscaped.find(character); index != std::string_view::npos) {
            quoted += {'\\', kEscapeLetters[index]};
        } else if (static_cast<unsigned char>(character) < ' ') {
            quoted += fmt::format("\\u{:04X}", int{character});
        } else {
            quoted += character;
        }
    }
    return quoted + '"';
}

std::string JsonCreator::createArray(const std::vector<std::string>& encodedValues) {
    return fmt::format("[{}]", fmt::join(encodedValues, ","));
}

std::string JsonCreator::itos(int value) {
    return std::to_string(value);
}

std::string JsonCreator::ftos(float value) {
    return fmt::format("{:f}", value);
}
