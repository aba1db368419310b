/*
 * Draws a frame of a texture on a node, whole, partly filled or sliced into nine pieces. The
 * setters for images, textures and rectangles all end in setFrame, which also decides whether the
 * node takes the picture's size. On drawing, the node's transform is mirrored for flips, brush()
 * picks texture, material and blend, and one or up to nine rectangles go to the renderer.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>

#include "engine/render/FrameCache.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Material* grayMaterial() {
    // One material shared by the grey sprites. The Ptr is allocated and never freed, so no
    // destructor runs at exit.
    static const auto* material = new Ptr<Material>(make<Material>(programs().gray()));
    return *material;
}

/// Where the three pieces of a sliced picture begin and end along one axis.
struct Cuts {
    std::array<float, 4> points;  ///< On the node.
    std::array<float, 4> shares;  ///< Of the picture.
};

/// The caps keep their size until they meet; from there they shrink together.
Cuts cut(float pictureLength, float centerStart, float centerLength, float length) {
    // For a picture of 30 with its centre at 10 to 20, a node of 100 is cut at 0, 10, 90 and 100.
    // A node of 12 has no room for both caps, so squeeze is 0.6 and the cuts are 0, 6, 6 and 12,
    // with an empty middle. The clamps keep head and tail together within the picture.
    const float head = std::clamp(centerStart, 0.0f, pictureLength);
    const float tail = std::clamp(pictureLength - centerStart - centerLength, 0.0f, pictureLength - head);
    const float squeeze = head + tail > length ? length / (head + tail) : 1;
    return {{0, head * squeeze, length - tail * squeeze, length},
            {0, head / pictureLength, 1 - tail / pictureLength, 1}};
}

Transform mirrored(const Transform& toScreen, Size size, bool inX, bool inY) {
    if (!inX && !inY) return toScreen;
    // Negating an axis moves the node to the other side of its origin, so it is shifted back by
    // its size: in a width of 100, x = 10 lands on 90.
    return toScreen * Transform{{inX ? -1.0f : 1.0f, 0}, {0, inY ? -1.0f : 1.0f}, size.at(inX, inY)};
}

}  // namespace

Sprite::Sprite() {
    setAnchor({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return make<Sprite>();
}

Sprite* Sprite::create(const std::string& name, ImageSource source) {
    return create(frames().get(name, source));
}

Sprite* Sprite::create(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

bool Sprite::setImage(const std::string& name, ImageSource source) {
    SpriteFrame* frame = frames().get(name, source);
    // A failed lookup keeps the present frame and returns false.
    if (frame) setFrame(frame);
    return frame != nullptr;
}

void Sprite::setFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A sliced sprite that already has a size keeps it, since it is meant to be stretched; others
    // take the size of the new picture.
    if (!isSliced() || size().isEmpty()) setSize(imageSize());
}

void Sprite::setTexture(Texture* texture) {
    setFrame(texture ? make<SpriteFrame>(texture) : nullptr);
}

void Sprite::setTextureRect(const Rect& rect) {
    setFrame(make<SpriteFrame>(texture(), rect));
}

Rect Sprite::uvRect() const {
    return texture() ? texture()->toUv(frame_->rect()) : Rect{0, 0, 1, 1};
}

void Sprite::setFill(float share) {
    fill_ = std::clamp(share, 0.0f, 1.0f);
}

Material* Sprite::setProgram(Program* program) {
    // Makes a new material on each call, so parameters set on it are not shared with other
    // sprites.
    setMaterial(program ? make<Material>(program) : nullptr);
    return material_;
}

void Sprite::setMaterial(Material* material) {
    material_ = material;
}

Brush Sprite::brush() const {
    // Grey takes the place of the sprite's own material without discarding it. Straight is changed
    // to Normal because, with a material present, the renderer would use the factors for colours
    // that are not premultiplied.
    if (gray_) return {texture(), grayMaterial(), blend_ == Blend::Straight ? Blend::Normal : blend_};
    return {texture(), material_, blend_};
}

void Sprite::draw(Renderer& renderer, const Transform& toScreen) {
    if (!texture() || size().isEmpty() || imageSize().isEmpty() || fill_ <= 0) return;
    const Transform placed = mirrored(toScreen, size(), flippedX_, flippedY_);
    if (slice_) {
        drawSliced(renderer, placed, displayedTint());
        return;
    }
    Rect uv = uvRect();
    // Cuts the picture and the area by the same share: 0.25 of a width of 200 shows the left
    // quarter on 50 points. When flipped in x, it fills from the right.
    uv.width *= fill_;
    renderer.drawRect(brush(), placed, {0, 0, size().width * fill_, size().height}, uv, displayedTint());
}

void Sprite::drawSliced(Renderer& renderer, const Transform& toScreen, Color tint) const {
    const Size picture = imageSize();
    // An empty slice stands for the middle third in both directions.
    const Rect center = slice_->size().isEmpty() ? Rect(picture.at(1, 1) / 3, picture / 3) : *slice_;
    // The fill shortens the length being cut and not the picture, so both end caps remain visible
    // on a partly filled bar.
    const Cuts columns = cut(picture.width, center.x, center.width, size().width * fill_);
    const Cuts rows = cut(picture.height, center.y, center.height, size().height);
    const Rect uv = uvRect();
    const Brush shared = brush();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Rows count from the top of the picture but the node's y runs upwards: with a height
            // of 100 and a top cap of 10, row 0 starts at y = 90.
            const Rect area{columns.points[column], size().height - rows.points[row + 1],
                            columns.points[column + 1] - columns.points[column],
                            rows.points[row + 1] - rows.points[row]};
            if (area.size().isEmpty()) continue;
            const Rect piece{uv.x + uv.width * columns.shares[column], uv.y + uv.height * rows.shares[row],
                             uv.width * (columns.shares[column + 1] - columns.shares[column]),
                             uv.height * (rows.shares[row + 1] - rows.shares[row])};
            renderer.drawRect(shared, toScreen, area, piece, tint);
        }
    }
}

}  // namespace engine
