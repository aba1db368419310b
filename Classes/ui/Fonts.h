#pragma once

/// The game's typefaces, as the font arguments of labels.
namespace Fonts {
inline constexpr char kRegular[] = "fnt/Arial.ttf";
inline constexpr char kBold[] = "fnt/ArialB.ttf";
inline constexpr char kScore[] = "fnt/score.fnt";  ///< A bitmap font.
inline constexpr char kSystem[] = "";
}  // namespace Fonts
