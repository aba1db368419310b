#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bake {

/// Named values. All are text; arithmetic reads them as numbers.
using Variables = std::map<std::string, std::string, std::less<>>;

/// The value of a formula such as `min(w - 8, 40)`. docs/ASSETS.md lists the operators and functions.
std::string evaluate(std::string_view formula, const Variables& variables);

/// Replaces every `{formula}` in `text` by its value. Braces around a colon are CSS, and stay.
std::string interpolate(std::string_view text, const Variables& variables);

/// Everything is true but the empty text and 0.
bool isTrue(std::string_view value);

/// Throws when `text` is not a number.
double toNumber(std::string_view text);
std::string toText(double number);

}  // namespace bake
