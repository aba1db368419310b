#pragma once

#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"
#include "engine/text/detail/Fonts.h"
#include "engine/text/detail/TextBlock.h"

namespace engine {

/// Text in a TrueType or system font: shaped at once, and rasterised when first drawn.
class ShapedText : public TextBlock {
public:
    ShapedText(const std::string& text, TextStyle style);

    Size size() const override { return size_; }
    int lineCount() const override { return pango_layout_get_line_count(layout_.get()); }
    float caretX(std::size_t byteOffset) const override;
    void draw(Renderer& renderer, const Transform& toScreen, Color tint) override;

    static int rasterCount();

private:
    void shape(const char* text, float fontSize);
    Size outerSize() const;
    bool fitsBox() const;
    void shrinkToFit(const char* text);
    void place();
    Rect inkedArea() const;
    void rasterise(float density);

    TextStyle style_;
    LayoutHandle layout_;
    Size size_;
    /// Where the layout's origin lies, from the label's top left with y down.
    Vec2 origin_;

    Ptr<Texture> texture_;
    /// What the texture covers, in the label's space.
    Rect textureArea_;
    float rasterDensity_ = 0;
};

}  // namespace engine
