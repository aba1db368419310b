/*
 * Keeps lines and filled rectangles as coloured four-cornered pieces and submits them all on each
 * draw. Rectangle outlines and circles are broken down into lines, and a line becomes a thin quad
 * when it is added, so its width is fixed from then on. Corners follow the order of
 * Renderer::Quad.
 */
#include "engine/render/Shapes.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

Color toBytes(ColorF color) {
    const auto byte = [](float level) {
        // Clamped first, as converting a float outside the byte's range is undefined. The fraction
        // is cut off: 0.5 becomes 127.
        return static_cast<std::uint8_t>(std::clamp(level, 0.0f, 1.0f) * 255);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Vec2 onCircle(Vec2 center, float radius, int index, int segments) {
    return center +
           Vec2::fromAngle(2 * kPi * static_cast<float>(index) / static_cast<float>(segments)) * radius;
}

std::array<Vec2, 4> cornersOf(const Rect& rect) {
    return {rect.origin(), Vec2(rect.maxX(), rect.y), Vec2(rect.x, rect.maxY()),
            Vec2(rect.maxX(), rect.maxY())};
}

}  // namespace

Shapes* Shapes::create(float lineWidth) {
    auto* shapes = make<Shapes>();
    shapes->setLineWidth(lineWidth);
    return shapes;
}

void Shapes::addLine(Vec2 from, Vec2 to, ColorF color) {
    // Half the width goes to either side: a line from (0, 0) to (10, 0) of width 2 covers y from
    // -1 to 1.
    const Vec2 side = (to - from).normalized().perpendicular() * (lineWidth_ / 2);
    pieces_.push_back({{from - side, to - side, from + side, to + side}, toBytes(color)});
}

void Shapes::addRect(const Rect& rect, ColorF color) {
    const auto [bottomLeft, bottomRight, topLeft, topRight] = cornersOf(rect);
    addLine(bottomLeft, bottomRight, color);
    addLine(bottomRight, topRight, color);
    addLine(topRight, topLeft, color);
    addLine(topLeft, bottomLeft, color);
}

void Shapes::addCircle(Vec2 center, float radius, int segments, ColorF color) {
    // The last line ends at index = segments, a full turn, which closes the circle. Zero or fewer
    // segments add nothing.
    for (int i = 0; i < segments; ++i) {
        addLine(onCircle(center, radius, i, segments), onCircle(center, radius, i + 1, segments), color);
    }
}

void Shapes::addFilledRect(const Rect& rect, ColorF color) {
    pieces_.push_back({cornersOf(rect), toBytes(color)});
}

void Shapes::draw(Renderer& renderer, const Transform& toScreen) {
    const Color tint = displayedTint();
    for (const Piece& piece : pieces_) {
        // The node's tint is applied here and not stored, so pieces follow later changes of colour
        // or opacity.
        const Color color = premultiplied(modulated(piece.color, tint));
        Renderer::Quad quad;
        std::ranges::transform(piece.corners, quad.begin(), [&](Vec2 corner) {
            return Vertex{toScreen.apply(corner), {}, color};
        });
        renderer.drawQuad({}, quad);
    }
}

}  // namespace engine
