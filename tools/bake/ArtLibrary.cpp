/*
 * Turns parsed art sources into finished SVG pictures. Adopting a source stores its templates and
 * shared definitions and removes them from the list; what remains is expanded by an Expander,
 * which works through loops, conditions and template calls recursively. Each resulting element is
 * then completed with default attributes and with the definitions it refers to, directly or
 * through other definitions. Adoption has to come first, because calls and references are looked
 * up in what it stored, and an unknown name throws.
 */
#include "tools/bake/ArtLibrary.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "tools/bake/Files.h"
#include "tools/bake/Typeface.h"

namespace bake {
namespace {

using Elements = std::vector<Element>;

// A template that calls itself would recurse without end; the 33rd call inside one another throws
// instead.
constexpr int kMaxNesting = 32;

/// Large pictures take most of the memory, so they get no more pixels than the window opens with.
double defaultDensity(double width, double height) {
    // The limit is an area in points, not a side: 160 by 100 is 16000 and counts as large, while
    // exactly 120 by 120 does not.
    constexpr double kLargeArea = 120 * 120;
    return width * height > kLargeArea ? 1.3 : 1.5;
}

/// The values of `<for i="0..3">` or `<for c="red green">`.
std::vector<std::string> loopValues(const std::string& list) {
    // Both ends of a range belong to it, so 0..3 gives four values, while 3..1 gives none and the
    // loop body never runs. Without the dots the list is split into words.
    const size_t dots = list.find("..");
    if (dots == list.npos) return splitWords(list);
    std::vector<std::string> values;
    const double last = toNumber(list.substr(dots + 2));
    for (int i = static_cast<int>(toNumber(list.substr(0, dots))); i <= last; ++i) {
        values.push_back(std::to_string(i));
    }
    return values;
}

/// The names that follow `prefix` in `markup`.
std::vector<std::string> namesAfter(std::string_view prefix, const std::string& markup) {
    std::vector<std::string> names;
    for (size_t at = markup.find(prefix); at != markup.npos; at = markup.find(prefix, at)) {
        // Stepping past the prefix keeps the search moving forward. A name ends at a quote or a
        // closing bracket, so url(#glow) yields glow.
        at += prefix.size();
        names.push_back(markup.substr(at, markup.find_first_of("\"')", at) - at));
    }
    return names;
}

}  // namespace

/// Runs the loops, conditions, formulas and template calls of one source.
class ArtLibrary::Expander {
public:
    /// Whether a template call is a picture of its own or a piece of one.
    enum class Level { file, picture };

    explicit Expander(const ArtLibrary& library) : library_(library) {}

    // Appends to the output and takes the variables by value, so whatever a let sets is seen by
    // later siblings and their children but is gone when the enclosing block ends.
    void expand(const Elements& source, Variables variables, Level level, Elements& out) {
        for (const Element& element : source) {
            if (element.tag.empty()) {
                out.push_back({.text = interpolate(element.text, variables)});
            } else if (element.tag == "let") {
                // Attributes are worked out in order, so a later one can use the value of an
                // earlier one.
                for (const auto& [name, value] : element.attributes)
                    variables[name] = interpolate(value, variables);
            } else if (element.tag == "if") {
                if (isTrue(evaluate(element.get("test"), variables)))
                    expand(element.children, variables, level, out);
            } else if (element.tag == "for") {
                loop(resolved(element, variables), element.children, variables, level, out);
            } else if (element.tag == "content") {
                // The content was expanded in the scope of the caller before the template began,
                // so it is copied as it stands. A template may place it more than once.
                out.insert(out.end(), content_.begin(), content_.end());
            } else if (element.tag != "param") {
                out.push_back(shape(element, variables, level));
            }
        }
    }

private:
    // Leaves the children out on purpose: they may need other variables, so callers expand them
    // separately.
    static Element resolved(const Element& element, const Variables& variables) {
        Element result{.tag = element.tag};
        for (const auto& [name, value] : element.attributes) {
            result.attributes.emplace_back(name, interpolate(value, variables));
        }
        return result;
    }

    /// Several lists advance side by side.
    void loop(const Element& head, const Elements& body, Variables variables, Level level, Elements& out) {
        std::vector<std::vector<std::string>> lists;
        for (const auto& attribute : head.attributes) lists.push_back(loopValues(attribute.second));
        if (lists.empty()) throw Error("<for> needs a variable");
        // The first list sets the number of turns. With i over 0..1 and c over red and green, the
        // turns see 0 with red and 1 with green. Lengths are compared before the access, so a
        // shorter list throws rather than being read past its end.
        for (size_t turn = 0; turn < lists[0].size(); ++turn) {
            for (size_t i = 0; i < lists.size(); ++i) {
                if (lists[i].size() != lists[0].size()) throw Error("the lists of a <for> differ in length");
                variables[head.attributes[i].first] = lists[i][turn];
            }
            expand(body, variables, level, out);
        }
    }

    Element shape(const Element& element, const Variables& variables, Level level) {
        // Numbering restarts with each top-level element, so the generated ids of a picture do not
        // depend on the pictures before it, and its text stays the same when others are added.
        if (level == Level::file) calls_ = 0;
        Element result = resolved(element, variables);
        // Children are expanded with the caller's variables before the template is looked at. For
        // a call they become its content; for a plain element they are simply its children.
        expand(element.children, variables, Level::picture, result.children);
        // A capital first letter marks a template call; other tags pass through as SVG.
        if (std::isupper(element.tag[0]) == 0) return result;
        return level == Level::file ? wholePicture(std::move(result)) : piece(std::move(result));
    }

    Element wholePicture(Element call) {
        // Name and density have to be taken off the call first, since any attribute left over that
        // is no parameter of the template is an error.
        std::string name = call.take("name");
        const std::string density = call.take("density");
        Element svg = instance(std::move(call));
        svg.attributes.emplace_back("name", std::move(name));
        if (!density.empty()) {
            // A density given in the call wins over the one the template declares.
            svg.take("density");
            svg.attributes.emplace_back("density", density);
        }
        return svg;
    }

    /// A template inside a picture is placed by its centre.
    Element piece(Element call) {
        Element group{.tag = "g"};
        for (const char* name : {"opacity", "filter"}) {
            if (call.find(name) != nullptr) group.attributes.emplace_back(name, call.take(name));
        }
        // SVG applies the rightmost transform first: the middle of the piece moves to the origin,
        // is scaled and rotated there, and then goes to x and y. A piece of 40 by 20 at (100, 50)
        // ends with translate(-20 -10). These attributes are consumed here, so inside a picture a
        // template cannot receive them as parameters.
        const std::string placement =
            fmt::format("translate({} {}) rotate({}) scale({})", call.take("x", "0"), call.take("y", "0"),
                        call.take("rotate", "0"), call.take("scale", "1"));
        Element svg = instance(std::move(call));
        group.attributes.emplace_back(
            "transform", fmt::format("{} translate({} {})", placement, -toNumber(svg.get("width")) / 2,
                                     -toNumber(svg.get("height")) / 2));
        // A nested svg clips to its own box by default, which would cut off glows or shadows that
        // reach beyond it.
        svg.attributes.emplace_back("overflow", "visible");
        group.children.push_back(std::move(svg));
        return group;
    }

    Element instance(Element call) {
        const auto found = library_.templates_.find(call.tag);
        if (found == library_.templates_.end()) throw Error("unknown template <" + call.tag + ">");
        if (++nesting_ > kMaxNesting) throw Error("<" + call.tag + "> calls itself");
        const Element& pattern = found->second;
        const Variables variables = arguments(pattern, call);
        Element svg = resolved(pattern, variables);
        svg.tag = "svg";
        svg.take("name");
        // The content of the enclosing call is parked in the children of this one and put back by
        // the second swap, so a content tag after a nested call still means the outer content.
        std::swap(content_, call.children);
        expand(pattern.children, variables, Level::picture, svg.children);
        std::swap(content_, call.children);
        --nesting_;
        return svg;
    }

    Variables arguments(const Element& pattern, Element& call) {
        // Gives each call a prefix such as call1- for ids in the template, so that two uses in one
        // picture do not share an id.
        Variables variables{{"id", "call" + std::to_string(++calls_) + '-'}};
        for (const Element& child : pattern.children) {
            if (child.tag != "param") continue;
            for (const auto& [name, fallback] : child.attributes) {
                // Values from the call are already worked out. A fallback is evaluated here and
                // may refer to the prefix and to parameters declared before it.
                variables[name] =
                    call.find(name) != nullptr ? call.take(name) : interpolate(fallback, variables);
            }
        }
        // Parameters were removed as they were read, so whatever remains matches none of them.
        if (!call.attributes.empty())
            throw Error("<" + call.tag + "> has no parameter " + call.attributes[0].first);
        return variables;
    }

    const ArtLibrary& library_;
    Elements content_;  ///< What stands between the tags of the call being expanded.
    int calls_ = 0;
    int nesting_ = 0;
};

void ArtLibrary::adopt(Elements& elements) {
    // All templates are stored before any definition is expanded, so a definition may call a
    // template that stands further down. A repeated name replaces the earlier entry, which lets a
    // source override what was adopted before.
    for (const Element& element : elements) {
        if (element.tag == "template") templates_[element.get("name")] = element;
    }
    for (const Element& element : elements) {
        if (element.tag != "defs") continue;
        Elements definitions;
        Expander(*this).expand(element.children, {}, Expander::Level::picture, definitions);
        for (const Element& definition : definitions) definitions_[definition.get("id")] = definition;
    }
    std::erase_if(elements,
                  [](const Element& element) { return element.tag == "template" || element.tag == "defs"; });
}

std::vector<Picture> ArtLibrary::pictures(const Elements& elements) const {
    std::vector<Picture> result;
    for (Element& svg : expand(elements)) result.push_back(finish(std::move(svg)));
    return result;
}

Elements ArtLibrary::expand(const Elements& elements) const {
    Elements result;
    Expander(*this).expand(elements, {}, Expander::Level::file, result);
    return result;
}

Picture ArtLibrary::finish(Element svg) const {
    // Loose text at the top level is refused as well, since it has an empty tag.
    if (svg.tag != "svg") throw Error("expected <svg> or a template, not <" + svg.tag + ">" + svg.text);
    Picture picture{
        .name = svg.take("name"), .width = toNumber(svg.get("width")), .height = toNumber(svg.get("height"))};
    // Like the name, the density is taken out of the element, so neither becomes part of the SVG
    // text.
    picture.density = toNumber(svg.take("density", toText(defaultDensity(picture.width, picture.height))));
    if (picture.name.empty()) throw Error("a picture has no name");
    if (!picture.name.ends_with(".png")) picture.name += ".png";

    const Variables defaults{{"xmlns", "http://www.w3.org/2000/svg"},
                             {"xmlns:xlink", "http://www.w3.org/1999/xlink"},
                             {"viewBox", "0 0 " + svg.get("width") + ' ' + svg.get("height")},
                             {"font-family", kTypeface},
                             {"font-weight", "bold"},
                             {"color-interpolation-filters", "sRGB"}};
    for (const auto& [name, value] : defaults) {
        if (svg.find(name) == nullptr) svg.attributes.emplace_back(name, value);
    }
    // The markup is written once to find the references and again with the definitions inside. The
    // defaults are added before, so that anything they refer to would be found too.
    svg.children.push_back(definitionsFor(writeMarkup(svg)));
    picture.svg = writeMarkup(svg);
    return picture;
}

/// Only what a picture refers to goes into it, so that a change to the kit redraws only its users.
Element ArtLibrary::definitionsFor(const std::string& markup) const {
    const std::vector<std::string> own = namesAfter(" id=\"", markup);
    // Ids defined in the picture itself count as present, so they take precedence over shared
    // definitions of the same name.
    std::set<std::string> present(own.begin(), own.end());
    Element defs{.tag = "defs"};
    std::vector<std::string> unread{markup};
    while (!unread.empty()) {
        const std::string text = std::move(unread.back());
        unread.pop_back();
        for (const char* reference : {"url(#", "href=\"#"}) {
            for (const std::string& id : namesAfter(reference, text)) {
                // Each id is handled once, which avoids duplicates and ends the search even when
                // definitions refer to each other in a circle.
                if (!present.insert(id).second) continue;
                const auto found = definitions_.find(id);
                if (found == definitions_.end()) throw Error("nothing has the id " + id);
                defs.children.push_back(found->second);
                // A definition can need others: if a picture uses a glow and the glow uses a blur,
                // the blur is found when this text is read in its turn.
                unread.push_back(writeMarkup(found->second));
            }
        }
    }
    return defs;
}

}  // namespace bake
