#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

enum class HAlign { Left = 0, Center = 1, Right = 2 };
enum class VAlign { Top = 0, Center = 1, Bottom = 2 };

/// What a label does with text that its box cannot hold.
enum class Overflow {
    Visible = 0,       ///< The text reaches beyond the box.
    Clamp = 1,         ///< The text is cut off at the box.
    Shrink = 2,        ///< The text gets smaller until it fits.
    ResizeHeight = 3,  ///< The box is as high as the text.
};

/// How a label looks, apart from its text. Lengths are points.
struct TextStyle {
    /// The path of a TrueType file; empty for the system's font.
    std::string font;
    float fontSize = 24;
    Color color;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;

    /// A side of 0 follows the text.
    Size box;
    /// Without a box width: lines wrap here, and the label is as wide as the longest. 0 is no limit.
    float maxLineWidth = 0;
    /// Text wider than this is shrunk to it. 0 is no limit.
    float fitWidth = 0;
    Overflow overflow = Overflow::Visible;

    Color outlineColor = colors::kBlack;
    float outlineWidth = 0;
    Color shadowColor = colors::kClear;
    Vec2 shadowOffset;
    float shadowBlur = 0;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
