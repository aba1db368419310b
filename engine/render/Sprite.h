#pragma once

#include <optional>
#include <string>

#include "engine/render/Brush.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Program;

/// A node that shows a picture, stretched to the node's size. Its anchor starts at the centre.
///
/// A new picture or texture rectangle gives the node that picture's size, unless it is sliced.
class Sprite : public Node {
public:
    Sprite();
    // These never return null: a missing picture is reported and leaves the sprite blank.
    static Sprite* create();
    static Sprite* create(const std::string& name, ImageSource source);
    static Sprite* create(SpriteFrame* frame);
    static Sprite* fromFile(const std::string& path) { return create(path, ImageSource::File); }
    static Sprite* fromFrame(const std::string& name) { return create(name, ImageSource::Frame); }

    /// False for a missing picture, which is reported and changes nothing.
    bool setImage(const std::string& name, ImageSource source);
    /// Null leaves the sprite blank.
    void setFrame(SpriteFrame* frame);
    SpriteFrame* frame() const { return frame_; }
    /// Shows all of it.
    void setTexture(Texture* texture);
    Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }
    /// In points of the texture, from its top left; it may reach beyond a repeating texture.
    void setTextureRect(const Rect& rect);
    Rect textureRect() const { return frame_ ? frame_->rect() : Rect{}; }
    /// The same in texture coordinates: the range of a program's `v_uv` over this sprite.
    Rect uvRect() const;
    /// The size of the picture itself.
    Size imageSize() const { return frame_ ? frame_->size() : Size{}; }

    /// Nine-slice: only this part of the picture stretches, in points from its top left. An empty
    /// rectangle is the middle third.
    void setSlice(const Rect& center) { slice_ = center; }
    bool isSliced() const { return slice_.has_value(); }
    Rect slice() const { return slice_.value_or(Rect{}); }
    /// Shows only that share of the width, from the left: a sliced picture is narrowed, any other cut.
    void setFill(float share);
    float fill() const { return fill_; }

    /// Mirror the picture alone, not the children.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlend(Blend blend) { blend_ = blend; }
    Blend blend() const { return blend_; }
    /// Gives the sprite a material of its own and returns it; null goes back to the standard program.
    Material* setProgram(Program* program);
    void setMaterial(Material* material);
    /// Null with the standard program.
    Material* material() const { return material_; }
    /// Draws in shades of grey, whatever the material.
    void setGray(bool gray) { gray_ = gray; }

protected:
    void draw(Renderer& renderer, const Transform& toScreen) override;
    Brush brush() const;

private:
    void drawSliced(Renderer& renderer, const Transform& toScreen, Color tint) const;

    Ptr<SpriteFrame> frame_;
    Ptr<Material> material_;
    std::optional<Rect> slice_;
    float fill_ = 1;
    Blend blend_ = Blend::Normal;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool gray_ = false;
};

}  // namespace engine
