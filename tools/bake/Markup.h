#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bake {

/// An XML element, or a run of text when it has no tag. Entities stay as they were written.
struct Element {
    std::string tag;
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Element> children;

    /// The attribute's value, or null.
    const std::string* find(std::string_view name) const;
    /// Throws when the attribute is missing.
    const std::string& get(std::string_view name) const;
    /// Removes the attribute and returns its value, or `fallback` when there is none.
    std::string take(std::string_view name, std::string fallback = {});
};

/// Reads any number of elements side by side, without their comments. Errors name the line.
std::vector<Element> parseMarkup(std::string_view source);

std::string writeMarkup(const Element& element);

}  // namespace bake
