#pragma once

#include <functional>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class Node;
class Renderer;

/// Draws a node and its descendants off the screen: the area of its parent's space from (0, 0) to `size`,
/// over `background`. Nothing when no drawing context can be had.
std::optional<Image> renderToImage(Node& node, Size size, ColorF background, float pixelsPerPoint = 1);
/// The same for whatever `submit` hands the renderer, in design coordinates.
std::optional<Image> renderToImage(const std::function<void(Renderer&)>& submit, Size size, ColorF background,
                                   float pixelsPerPoint = 1);

}  // namespace engine
