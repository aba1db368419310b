/*
 * Rectangle and quad geometry, centred on cutting a hole out of an upright quad. The cutting
 * relies on corner 0 being opposite corner 3, with corners 1 and 2 beside it horizontally and
 * vertically, which is what the upright test establishes. New corners get their texture
 * coordinates by interpolation, so the parts show the same picture as the whole.
 */
#include "engine/render/detail/Quads.h"

#include <algorithm>

namespace engine {
namespace {

// Needs an upright quad with sides that are not zero, as it divides by them. In a quad 10 wide
// whose u runs from 0 to 1, a point 4 from corner 0 gets 0.4. In a mirrored quad offset and
// diagonal are both negative, so the share stays positive.
Vertex vertexAt(const Renderer::Quad& quad, Vec2 point) {
    const Vec2 offset = point - quad[0].position;
    const Vec2 diagonal = quad[3].position - quad[0].position;
    const Vec2 uv = quad[0].uv + (quad[1].uv - quad[0].uv) * (offset.x / diagonal.x) +
                    (quad[2].uv - quad[0].uv) * (offset.y / diagonal.y);
    return {point, uv, quad[0].color};
}

}  // namespace

Rect overlap(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    // Spans 0 to 10 and 15 to 20 would give 10 - 15 = -5, which becomes a width of 0 at x 15.
    return {x, y, std::max(0.0f, std::min(a.maxX(), b.maxX()) - x),
            std::max(0.0f, std::min(a.maxY(), b.maxY()) - y)};
}

// Nothing is clamped: a side of 10 with a margin of 6 comes out as -2.
Rect inset(const Rect& rect, float margin) {
    return {rect.x + margin, rect.y + margin, rect.width - 2 * margin, rect.height - 2 * margin};
}

Rect boundsOf(const Renderer::Quad& quad) {
    Vec2 low = quad[0].position;
    Vec2 high = low;
    for (const Vertex& corner : quad) {
        low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
        high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool isUpright(const Renderer::Quad& quad) {
    const Vec2 first = quad[0].position;
    const Vec2 last = quad[3].position;
    // The comparison is exact, and a quarter turn fails too, since corner 1 must share its height
    // with corner 0.
    return quad[1].position == Vec2(last.x, first.y) && quad[2].position == Vec2(first.x, last.y) &&
           std::ranges::all_of(quad, [&](const Vertex& corner) { return corner.color == quad[0].color; });
}

// `quad` must not be an element of `parts`: appending may move the elements while the quad is
// still being read.
void appendAround(const Renderer::Quad& quad, const Rect& hole, std::vector<Renderer::Quad>& parts) {
    // Neighbours share the very same coordinates, so that no pixel is left out or drawn twice.
    const auto add = [&](float left, float bottom, float right, float top) {
        // Drops the strip where the hole touches an edge, and keeps zero sides away from the
        // division in `vertexAt`.
        if (left >= right || bottom >= top) return;
        parts.push_back({vertexAt(quad, {left, bottom}), vertexAt(quad, {right, bottom}),
                         vertexAt(quad, {left, top}), vertexAt(quad, {right, top})});
    };
    const auto [left, right] = std::minmax(quad[0].position.x, quad[3].position.x);
    const auto [bottom, top] = std::minmax(quad[0].position.y, quad[3].position.y);
    // Two strips of full width, then two beside the hole and only as high as it. A 10 by 10 quad
    // with a hole over x 2 to 5 and y 3 to 7 leaves 30 + 30 + 8 + 20 = 88, which is 100 less the
    // hole's 12.
    add(left, bottom, right, hole.y);
    add(left, hole.maxY(), right, top);
    add(left, hole.y, hole.x, hole.maxY());
    add(hole.maxX(), hole.y, right, hole.maxY());
}

}  // namespace engine
