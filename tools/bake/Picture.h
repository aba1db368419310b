#pragma once

#include <string>

#include "tools/bake/Image.h"

namespace bake {

/// A self-contained SVG document and the size to draw it at.
struct Picture {
    std::string name;  ///< A frame's name, or a file's path in the baked tree.
    double width = 0;  ///< Points.
    double height = 0;
    double density = 1;  ///< Pixels per point.
    std::string svg;
    std::string source;  ///< The file to blame when it cannot be drawn.

    /// Differs whenever the pixels would.
    std::string key() const;

    /// Thread-safe, and quick for a picture that has been drawn before.
    Image render() const;
};

}  // namespace bake
