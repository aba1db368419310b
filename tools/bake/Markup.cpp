/*
 * Turns XML-like text into a tree of Elements and back. The parser keeps one position that moves
 * forward through the source, while content() and element() call each other for every level of
 * nesting. Entities are not decoded on reading nor escaped on writing, so they pass through
 * unchanged. Comments, declarations and whitespace between tags are dropped.
 */
#include "tools/bake/Markup.h"

#include <fmt/core.h>

#include <algorithm>

#include "tools/bake/Files.h"

namespace bake {
namespace {

constexpr std::string_view kSpace = " \t\r\n";

// A recursive descent parser over a borrowed view, so the source must outlive it. Its helpers
// advance the position past what they consume, and a failed accept() leaves it in place.
class Parser {
public:
    explicit Parser(std::string_view source) : source_(source) {}

    /// Reads up to and including the end tag of `parent`; an empty one stands for the whole file.
    std::vector<Element> content(const std::string& parent) {
        std::vector<Element> elements;
        while (at_ < source_.size()) {
            // The longer tokens must be tried first. A comment taken for a plain declaration would
            // end at the first > inside it, and an end tag would be read as an element.
            if (accept("<!--")) {
                through("-->");
            } else if (accept("<?") || accept("<!")) {
                through(">");
            } else if (accept("</")) {
                if (const std::string tag = through(">"); tag != parent) fail("unexpected </" + tag + ">");
                return elements;
            } else if (accept("<")) {
                elements.push_back(element());
            } else if (std::string text = upToAny("<"); text.find_first_not_of(kSpace) != text.npos) {
                // Text that is more than whitespace is kept whole, including the spaces around it.
                elements.push_back({.text = std::move(text)});
            }
        }
        if (!parent.empty()) fail("<" + parent + "> is never closed");
        return elements;
    }

private:
    Element element() {
        Element result{.tag = upToAny(" \t\r\n/>")};
        while (true) {
            // At the end of the source find_first_not_of returns npos; the minimum keeps the
            // position valid for substr. An unfinished tag then matches nothing below and fails,
            // which ends the loop.
            at_ = std::min(source_.find_first_not_of(kSpace, at_), source_.size());
            if (accept("/>")) return result;
            if (accept(">")) break;
            // The name also stops at whitespace, so the equals sign and the quote must follow it
            // directly.
            std::string name = upToAny("= \t\r\n/>");
            const bool doubleQuoted = accept("=\"");
            if (!doubleQuoted && !accept("='")) fail("expected name=\"value\" in <" + result.tag + ">");
            result.attributes.emplace_back(std::move(name), through(doubleQuoted ? "\"" : "'"));
        }
        // Reads on until the matching end tag, which content() consumes. A self-closing tag has
        // returned above without children.
        result.children = content(result.tag);
        return result;
    }

    bool accept(std::string_view token) {
        if (!source_.substr(at_).starts_with(token)) return false;
        at_ += token.size();
        return true;
    }

    std::string upToAny(std::string_view stops) {
        const size_t start = at_;
        at_ = std::min(source_.find_first_of(stops, at_), source_.size());
        return std::string(source_.substr(start, at_ - start));
    }

    std::string through(std::string_view end) {
        const size_t start = at_;
        const size_t found = source_.find(end, at_);
        if (found == source_.npos) fail("missing " + std::string(end));
        at_ = found + end.size();
        return std::string(source_.substr(start, found - start));
    }

    [[noreturn]] void fail(const std::string& problem) const {
        // The line is that of the current position, so a missing end token is reported where the
        // search for it began.
        throw Error("line " + std::to_string(1 + std::ranges::count(source_.substr(0, at_), '\n')) + ": " +
                    problem);
    }

    std::string_view source_;
    size_t at_ = 0;
};

void write(const Element& element, std::string& out) {
    if (element.tag.empty()) {
        out += element.text;
        return;
    }
    out += '<' + element.tag;
    for (const auto& [name, value] : element.attributes) {
        // Values are not escaped, so the quote has to be one that the value lacks. A parsed value
        // cannot contain the quote that enclosed it, so one of the two fits.
        const char quote = value.find('"') == value.npos ? '"' : '\'';
        out += fmt::format(" {0}={1}{2}{1}", name, quote, value);
    }
    out += '>';
    for (const Element& child : element.children) write(child, out);
    out += "</" + element.tag + '>';
}

}  // namespace

const std::string* Element::find(std::string_view name) const {
    for (const auto& [key, value] : attributes) {
        if (key == name) return &value;
    }
    return nullptr;
}

const std::string& Element::get(std::string_view name) const {
    if (const std::string* value = find(name)) return *value;
    throw Error("<" + tag + "> needs the attribute " + std::string(name));
}

std::string Element::take(std::string_view name, std::string fallback) {
    if (const std::string* value = find(name)) fallback = *value;
    // The value was copied first, because erasing invalidates the pointer from find(). If the name
    // occurs more than once, the first value is returned and all of them are removed.
    std::erase_if(attributes, [name](const auto& attribute) { return attribute.first == name; });
    return fallback;
}

std::vector<Element> parseMarkup(std::string_view source) {
    return Parser(source).content({});
}

std::string writeMarkup(const Element& element) {
    std::string out;
    write(element, out);
    return out;
}

}  // namespace bake
