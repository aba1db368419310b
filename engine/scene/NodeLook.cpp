/*
 * Works out where a node appears and with what tint, and walks the tree to draw it. Setters of
 * place only mark the transform stale, and `transform` rebuilds it when next asked. Transforms
 * combine from node to root without perspective, which `Director::project` adds last, to the
 * finished product.
 */
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::uint8_t multiply(std::uint8_t first, std::uint8_t second) {
    // 255 leaves the other factor unchanged, and fractions are dropped: 128 with 128 gives 64. The
    // product is computed as `int`, so it cannot overflow.
    return static_cast<std::uint8_t>(first * second / 255);
}

}  // namespace

void Node::setPosition(Vec2 position) {
    position_ = position;
    transformStale_ = true;
}

void Node::setDepth(float depth) {
    depth_ = depth;
    transformStale_ = true;
}

void Node::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    transformStale_ = true;
}

void Node::setSize(Size size) {
    size_ = size;
    transformStale_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    scale_ = {scaleX, scaleY};
    transformStale_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformStale_ = true;
}

void Node::copyPlaceAndTint(const Node& other) {
    setPosition(other.position_);
    setAnchor(other.anchor_);
    setScale(other.scale_.x, other.scale_.y);
    setRotation(other.rotation_);
    // Counts as a new arrival, so this node comes after siblings of equal order.
    setZOrder(other.zOrder_);
    setVisible(other.visible_);
    tint_ = other.tint_;
}

const Transform& Node::transform() const {
    if (std::exchange(transformStale_, false)) {
        // The angle is negated because rotation is clockwise while y points up.
        const Vec2 heading = rotation_ == 0 ? Vec2{1, 0} : Vec2::fromAngle(-toRadians(rotation_));
        transform_ = {heading * scale_.x, heading.perpendicular() * scale_.y, {}, depth_};
        // Places the origin so that the anchor lands on `position_`, which needs the axes from the
        // line above. Unrotated and unscaled, a 100 x 50 node anchored at (0.5, 0.5) and placed at
        // (200, 100) gets the origin (150, 75).
        transform_.origin = position_ - transform_.applyToDirection(anchorInPoints());
    }
    return transform_;
}

Transform Node::worldTransform() const {
    Transform toWorld = transform();
    for (const Node* above = parent_; above; above = above->parent_) toWorld = above->transform() * toWorld;
    return director().project(toWorld);
}

bool Node::containsWorldPoint(Vec2 worldPoint) const {
    const Transform toWorld = worldTransform();
    // A node scaled to zero has no inverse and holds no point.
    return toWorld.isInvertible() && !size_.isEmpty() &&
           Rect({}, size_).contains(toWorld.inverse().apply(worldPoint));
}

bool Node::isVisibleInTree() const {
    return visible_ && (!parent_ || parent_->isVisibleInTree());
}

Color Node::displayedTint() const {
    if (!parent_) return tint_;
    const bool takesColor = isPart_ || parent_->cascadeColor_;
    const bool takesOpacity = isPart_ || parent_->cascadeOpacity_;
    // The climb ends at the first node that takes nothing from its parent, whatever cascades
    // further up.
    if (!takesColor && !takesOpacity) return tint_;

    const Color above = parent_->displayedTint();
    Color tint = tint_;
    if (takesColor)
        tint = {multiply(tint.r, above.r), multiply(tint.g, above.g), multiply(tint.b, above.b), tint.a};
    if (takesOpacity) tint.a = multiply(tint.a, above.a);
    return tint;
}

void Node::render(Renderer& renderer, const Transform& parentToWorld) {
    if (!visible_) return;
    const Transform toWorld = parentToWorld * transform();
    const Transform toScreen = director().project(toWorld);
    if (clipping_) renderer.pushClip(toScreen.bounds({{}, size_}));

    // Children of negative order come first, then the node's own picture, then the rest, all from
    // one pass over the sorted list.
    auto child = children().begin();
    for (; child != children_.end() && (*child)->zOrder_ < 0; ++child) (*child)->render(renderer, toWorld);
    // Set after the children behind have drawn, because each of them sets its own value.
    renderer.setGlobalZOrder(globalZOrder_);
    draw(renderer, toScreen);
    // Children get `toWorld` rather than `toScreen`, or perspective would be applied again at each
    // level.
    for (; child != children_.end(); ++child) (*child)->render(renderer, toWorld);

    if (clipping_) renderer.popClip();
}

void Node::runDrawHooks() {
    // A hidden node also silences the hooks of its whole subtree.
    if (!visible_) return;
    onDraw();
    // By index: a hook may add or remove nodes.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->runDrawHooks();
}

}  // namespace engine
