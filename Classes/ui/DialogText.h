#pragma once

#include "engine/core/Color.h"

/// The look of the running text in the dialogs that are built in code.
namespace DialogText {
inline constexpr float kFontSize = 38;
inline constexpr engine::Color kOutlineColor{49, 90, 137};
inline constexpr float kOutlineWidth = 1;
}  // namespace DialogText
