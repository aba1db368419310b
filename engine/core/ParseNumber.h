#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

/// Empty unless the whole text is one finite number that the type can hold. An integer may be given a base.
template <class Number, class... Base>
std::optional<Number> parseNumber(std::string_view text, Base... base) {
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base...);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace engine
