#pragma once

#include "tools/bake/Expression.h"
#include "tools/bake/Markup.h"
#include "tools/bake/Picture.h"

namespace bake {

/// The templates and shared definitions that art sources draw on, and the expansion of those sources into
/// plain SVG. A file starts from a copy of the kit, so what it defines stays its own.
class ArtLibrary {
public:
    /// Takes the templates and definitions out of `elements`.
    void adopt(std::vector<Element>& elements);

    /// One picture for each `<svg>` or template call that `elements` expand to, named by its `name`
    /// attribute.
    std::vector<Picture> pictures(const std::vector<Element>& elements) const;

    /// `elements` with their loops, conditions and formulas worked out.
    std::vector<Element> expand(const std::vector<Element>& elements) const;

private:
    class Expander;

    Picture finish(Element svg) const;
    Element definitionsFor(const std::string& markup) const;

    std::map<std::string, Element> templates_;
    std::map<std::string, Element> definitions_;
};

}  // namespace bake
