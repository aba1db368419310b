#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// Empty where the two do not meet.
Rect overlap(const Rect& a, const Rect& b);
Rect inset(const Rect& rect, float margin);
inline float areaOf(const Rect& rect) {
    return rect.size().isEmpty() ? 0 : rect.width * rect.height;
}

Rect boundsOf(const Renderer::Quad& quad);
/// Whether it is an unrotated rectangle of one colour. It may be mirrored.
bool isUpright(const Renderer::Quad& quad);

/// Appends the parts of an upright quad that lie around `hole`, which is within its bounds.
void appendAround(const Renderer::Quad& quad, const Rect& hole, std::vector<Renderer::Quad>& parts);

}  // namespace engine
