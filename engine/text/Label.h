#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/text/TextStyle.h"

namespace engine {

class GlyphSheet;
class TextBlock;

/// UTF-8 text in a TrueType or system font, or in the pictures of a bitmap font or character atlas.
///
/// Its anchor starts at the centre. Its size is right as soon as a setter returns. It is rasterised at
/// the window's pixel density when first drawn, and again only after a change. Characters that the font
/// lacks come from the system's fonts. Pictured characters take no outline, shadow or wrapping.
class Label : public Node {
public:
    Label();
    ~Label() override;
    // These never return null: a missing font is reported, and the system's stands in.
    /// An empty `font` is the system's.
    static Label* create(std::string text, std::string font, float fontSize, Size box = {},
                         HAlign hAlign = HAlign::Left, VAlign vAlign = VAlign::Top);
    static Label* create(std::string text, TextStyle style);
    static Label* createBitmap(std::string text, const std::string& fontPath);
    static Label* createAtlas(std::string text, const std::string& imagePath, Size cell, char first);
    /// A new label with the same text and style.
    Label* copy() const;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style);
    /// Also leaves a bitmap font or atlas.
    void setFont(std::string font, float fontSize);
    void setBitmapFont(const std::string& fontPath);
    /// The cells of the picture file, row by row, are the characters from `first` on.
    void setAtlas(const std::string& imagePath, Size cell, char first);
    /// Of the letters alone; the node's colour also tints outline and shadow.
    void setTextColor(Color color);
    Color textColor() const { return style_.color; }
    void setAlignment(HAlign hAlign, VAlign vAlign);
    void setBox(Size box);
    void setMaxLineWidth(float width);
    void setFitWidth(float width);
    void setOverflow(Overflow overflow);
    /// Around the letters; it adds to the size. A width of 0 removes it.
    void setOutline(Color color, float width);
    /// A clear colour removes it.
    void setShadow(Color color, Vec2 offset = {2, -2}, float blur = 0);

    int lineCount() const;
    /// Where a caret before that byte of the text stands, from the label's left edge.
    float caretX(std::size_t byteOffset) const;
    /// How often any label has been rasterised.
    static int rasterCount();

protected:
    void draw(Renderer& renderer, const Transform& toScreen) override;

private:
    template <class Change>
    void restyle(Change change);
    void layOut();

    std::string text_;
    TextStyle style_;
    Ptr<GlyphSheet> glyphs_;
    std::unique_ptr<TextBlock> block_;
};

}  // namespace engine
