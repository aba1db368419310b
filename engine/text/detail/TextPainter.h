#pragma once

#include <pango/pango.h>

#include "engine/render/Image.h"
#include "engine/text/TextStyle.h"

namespace engine {

/// Paints a layout with the colour, outline and shadow of a style into a picture of `pixels`. The
/// layout's origin lies `origin` points from the picture's top left.
Image paintText(PangoLayout* layout, const TextStyle& style, Vec2 origin, Size pixels, float density);

}  // namespace engine
