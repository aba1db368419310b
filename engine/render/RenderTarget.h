#pragma once

#include <optional>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class Node;

/// Draws a node and its descendants off the screen: the area of its parent's space from (0, 0) to `size`,
/// over `background`. Nothing when no drawing context can be had.
std::optional<Image> renderToImage(Node& node, Size size, ColorF background, float pixelsPerPoint = 1);

}  // namespace engine
