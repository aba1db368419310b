/*
 * Draws a share of a sprite's picture, either as a bar cut off at one side or as a fan of
 * triangles around the centre. Both work in shares of the node's area, (0, 0) at the bottom left
 * and (1, 1) at the top right, and vertexAt turns such a share into a screen position and the
 * matching texture point. The picture is therefore uncovered and not squeezed as the percentage
 * grows. progressTo animates the percentage through setPercent, so its values are clamped as well.
 */
#include "engine/render/ProgressSprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Actions.h"

namespace engine {
namespace {

constexpr float kFull = 100;
constexpr Vec2 kCenter{0.5f, 0.5f};

/// Where a clock's hand leaves the unit square, `turns` after twelve o'clock.
Vec2 edgePoint(float turns, bool clockwise) {
    // Twelve o'clock is the angle pi / 2, and clockwise turns reduce the angle. Dividing by the
    // larger component stretches the hand until it meets the square: an eighth clockwise points
    // along (0.71, 0.71), is scaled by 0.71 and ends at the corner (1, 1).
    const Vec2 hand = Vec2::fromAngle(kPi / 2 + (clockwise ? -2 : 2) * kPi * turns);
    return kCenter + hand * (0.5f / std::max(std::abs(hand.x), std::abs(hand.y)));
}

}  // namespace

ProgressSprite* ProgressSprite::create(const std::string& name, ImageSource source, Shape shape) {
    auto* sprite = make<ProgressSprite>();
    sprite->setImage(name, source);
    sprite->setShape(shape);
    return sprite;
}

void ProgressSprite::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, kFull);
}

void ProgressSprite::draw(Renderer& renderer, const Transform& toScreen) {
    if (!texture() || percent_ <= 0) return;
    if (shape_ == Shape::Clockwise || shape_ == Shape::CounterClockwise) {
        drawSweep(renderer, toScreen);
    } else {
        drawBar(renderer, toScreen);
    }
}

Vertex ProgressSprite::vertexAt(Vec2 share, const Transform& toScreen) const {
    const Rect uv = uvRect();
    // Shares count upwards but texture coordinates count downwards, so it is the unflipped picture
    // that needs 1 - share.y. A flip mirrors the picture alone; the bar or sweep keeps the
    // direction of its shape.
    const Vec2 inPicture{isFlippedX() ? 1 - share.x : share.x, isFlippedY() ? share.y : 1 - share.y};
    return {toScreen.apply(size().at(share.x, share.y)), uv.origin() + uv.size().at(inPicture.x, inPicture.y),
            vertexColor(brush(), displayedTint())};
}

void ProgressSprite::drawBar(Renderer& renderer, const Transform& toScreen) const {
    const float share = percent_ / kFull;
    // Two of the four edges stay put for any shape and one moves: RightToLeft at 30 percent gives
    // left = 0.7 and right = 1.
    const float left = shape_ == Shape::RightToLeft ? 1 - share : 0;
    const float right = shape_ == Shape::LeftToRight ? share : 1;
    const float bottom = shape_ == Shape::TopToBottom ? 1 - share : 0;
    const float top = shape_ == Shape::BottomToTop ? share : 1;
    renderer.drawQuad(brush(), {vertexAt({left, bottom}, toScreen), vertexAt({right, bottom}, toScreen),
                                vertexAt({left, top}, toScreen), vertexAt({right, top}, toScreen)});
}

// In eighths of a turn, so that no triangle cuts a corner of the picture.
void ProgressSprite::drawSweep(Renderer& renderer, const Transform& toScreen) const {
    constexpr float kEighth = 0.125f;
    const bool clockwise = shape_ == Shape::Clockwise;
    const float turns = percent_ / kFull;
    const Vertex center = vertexAt(kCenter, toScreen);
    Vertex from = vertexAt(edgePoint(0, clockwise), toScreen);
    // At 30 percent the triangles end at 0.125, 0.25 and 0.3 turns; at 100 percent there are
    // eight. The last step is cut short by the min.
    for (int eighth = 0; eighth * kEighth < turns; ++eighth) {
        const Vertex to = vertexAt(edgePoint(std::min(turns, (eighth + 1) * kEighth), clockwise), toScreen);
        renderer.drawQuad(brush(), {center, from, to, to});
        from = to;
    }
}

Action progressTo(float seconds, float percent) {
    return act::custom(seconds, [=](Node& node) -> act::Progress {
        auto* sprite = dynamic_cast<ProgressSprite*>(&node);
        if (!sprite) return [](float) {};
        // The start is read when the action is given its node, not when progressTo is called, so
        // it continues from whatever is shown then.
        return [sprite, percent, start = sprite->percent()](float share) {
            sprite->setPercent(std::lerp(start, percent, share));
        };
    });
}

}  // namespace engine
