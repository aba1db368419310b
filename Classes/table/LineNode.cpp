/*
 * Draws lines and circles with two pools of sprites, in which being hidden marks a sprite as free.
 * A draw call takes the first hidden sprite, or adds one if all are in use, then places and shows
 * it. clear hides them all, so a redraw is a clear followed by draw calls; without the clear, new
 * pieces join the old ones.
 */
#include "Classes/table/LineNode.h"

#include <algorithm>

#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// The line's picture: its height, and the part between its caps that stretches.
constexpr float kLineArtHeight = 17;
constexpr Rect kLineArtSlice{8, 0, 12, 16};
constexpr float kShortestLine = 8;
/// The scale of the circle's picture for a radius of one pixel.
constexpr float kCircleScale = 0.51f / 18;

// Null tells the caller that every piece is in use and the pool must grow.
Sprite* firstHidden(const std::vector<Sprite*>& pool) {
    const auto found = std::ranges::find_if(pool, [](const Sprite* piece) { return !piece->isVisible(); });
    return found == pool.end() ? nullptr : *found;
}

void show(Sprite& piece, Vec2 position, float scale, int z) {
    piece.setPosition(position);
    piece.setScale(scale);
    // Setting the same order again would have the children sorted at every redraw.
    if (piece.zOrder() != z) piece.setZOrder(z);
    // This also takes the piece out of the free ones, so the next draw call picks another.
    piece.setVisible(true);
}

}  // namespace

LineNode* LineNode::create() {
    auto* node = engine::create<LineNode>();
    node->setCascadeOpacity(true);
    return node;
}

void LineNode::drawLine(Vec2 from, Vec2 to, float width, int z) {
    if (from.distanceTo(to) < 1) return;
    Sprite* line = firstHidden(lines_);
    modifyLine(line ? line : addLine(), from, to, width, z);
}

void LineNode::drawCircle(Vec2 centre, float radius, Color color, int z) {
    Sprite* circle = firstHidden(circles_);
    if (!circle) circle = addCircle();
    circle->setColor(color);
    show(*circle, centre, radius * kCircleScale, z);
}

void LineNode::clear() {
    for (Sprite* line : lines_) line->setVisible(false);
    for (Sprite* circle : circles_) circle->setVisible(false);
}

Sprite* LineNode::addLine() {
    Sprite* line = Sprite::fromFrame("kelto_game_sight_line.png");
    line->setSlice(kLineArtSlice);
    // Anchored at the middle of its left edge, the line starts at its position and turns about
    // that end.
    line->setAnchor({0, 0.5f});
    addChild(line);
    return lines_.emplace_back(line);
}

Sprite* LineNode::addCircle() {
    Sprite* circle = Sprite::fromFrame("kelto_game_sight_circle.png");
    addChild(circle);
    return circles_.emplace_back(circle);
}

void LineNode::modifyLine(Sprite* line, Vec2 from, Vec2 to, float width, int z) {
    // The size is divided by the scale that show applies later. For a width of 8.5 the scale is
    // 0.5, so a line of 100 pixels gets a size of 200 by 17 and appears as 100 by 8.5. A width of
    // zero or less counts as 1, and a line shorter than kShortestLine is drawn at that length.
    const float scale = (width > 0 ? width : 1) / kLineArtHeight;
    line->setSize({std::max(from.distanceTo(to), kShortestLine) / scale, kLineArtHeight});
    // Negated because a sprite's rotation runs the opposite way to a vector's angle.
    line->setRotation(-toDegrees((to - from).angle()));
    show(*line, from, scale, z);
}
