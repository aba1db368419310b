/*
 * Finds by halving how many characters of a path can stay, asking `fits` about the filled-in
 * pattern each time, so that the words around the path count too. A text that fits unshortened is
 * returned at once.
 */
#include "Classes/state/PathText.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

#include "engine/text/Graphemes.h"

namespace {

constexpr std::string_view kEllipsis = "\u2026";

/// The path with only `kept` of its characters, the rest left out of its middle.
std::string shortened(std::string_view path, const std::vector<std::size_t>& starts, std::size_t kept,
                      std::size_t nameLength) {
    const std::size_t count = starts.size() - 1;
    // For "/home/games/a.db" the name length is 5: 8 kept characters give "/ho…/a.db", while 4 are
    // split evenly into "/h…db".
    const std::size_t back = kept > nameLength ? nameLength : kept / 2;
    const std::size_t front = kept - back;
    return fmt::format("{}{}{}", path.substr(0, starts[front]), kEllipsis, path.substr(starts[count - back]));
}

}  // namespace

std::string textWithPathFitting(const std::string& pattern, const std::string& path,
                                const std::function<bool(const std::string& text)>& fits) {
    const auto textWith = [&pattern](const std::string& shown) { return fmt::sprintf(pattern, shown); };
    if (std::string whole = textWith(path); fits(whole)) return whole;
    const std::vector<std::size_t> starts = engine::graphemeStarts(path);
    const std::size_t count = starts.size() - 1;
    // Without a slash the name length becomes 0, and the kept characters all come from the front.
    const std::size_t slash = std::min(path.rfind('/'), path.size());
    const auto nameLength =
        static_cast<std::size_t>(starts.end() - 1 - std::ranges::lower_bound(starts, slash));
    // The most characters that fit, between none and all but one.
    std::size_t fitting = 0;
    // `fitting` starts at 0 untested, so the text with a bare ellipsis is returned even when that
    // does not fit either.
    for (std::size_t tooMany = count; tooMany - fitting > 1;) {
        const std::size_t middle = std::midpoint(fitting, tooMany);
        (fits(textWith(shortened(path, starts, middle, nameLength))) ? fitting : tooMany) = middle;
    }
    return textWith(shortened(path, starts, fitting, nameLength));
}
