/*
 * Keeps a label's text, style and optional glyph sheet, and builds a text block from them that
 * measures and draws. The style setters pass through restyle and setStyle, which skip the work
 * when nothing changed; the rest call layOut themselves. With a sheet the block is a PicturedText,
 * without one a ShapedText. Until the first layout there is no block: the queries then give 0 and
 * nothing is drawn.
 */
#include "engine/text/Label.h"

#include "engine/text/detail/PicturedText.h"
#include "engine/text/detail/ShapedText.h"

namespace engine {

Label::Label() {
    setAnchor({0.5f, 0.5f});
}

// Defined here because the header only declares TextBlock, and deleting block_ needs the complete
// type.
Label::~Label() = default;

Label* Label::create(std::string text, std::string font, float fontSize, Size box, HAlign hAlign,
                     VAlign vAlign) {
    return create(
        std::move(text),
        {.font = std::move(font), .fontSize = fontSize, .hAlign = hAlign, .vAlign = vAlign, .box = box});
}

Label* Label::create(std::string text, TextStyle style) {
    auto* label = make<Label>();
    // The fields are filled directly, so that the label is laid out once rather than once per
    // setter.
    label->text_ = std::move(text);
    label->style_ = std::move(style);
    label->layOut();
    return label;
}

Label* Label::createBitmap(std::string text, const std::string& fontPath) {
    auto* label = make<Label>();
    // The text goes in first, since setBitmapFont lays it out.
    label->text_ = std::move(text);
    label->setBitmapFont(fontPath);
    return label;
}

Label* Label::createAtlas(std::string text, const std::string& imagePath, Size cell, char first) {
    auto* label = make<Label>();
    label->text_ = std::move(text);
    label->setAtlas(imagePath, cell, first);
    return label;
}

Label* Label::copy() const {
    Label* twin = create(text_, style_);
    // create has laid the twin out without a sheet, so it is laid out again once it shares this
    // label's glyphs.
    twin->glyphs_ = glyphs_;
    twin->layOut();
    return twin;
}

void Label::setText(std::string text) {
    // Equal text counts as done only if a block exists; a new label must be laid out even for an
    // empty text.
    if (block_ && text == text_) return;
    text_ = std::move(text);
    layOut();
}

void Label::setStyle(TextStyle style) {
    if (block_ && style == style_) return;
    style_ = std::move(style);
    layOut();
}

template <class Change>
void Label::restyle(Change change) {
    TextStyle style = style_;
    change(style);
    setStyle(std::move(style));
}

void Label::setFont(std::string font, float fontSize) {
    // Without its block the label cannot pass setStyle's equality test. If the style already holds
    // this font and size, setStyle would otherwise return early and leave the pictured text in
    // place.
    if (glyphs_) block_.reset();
    glyphs_ = nullptr;
    restyle([&](TextStyle& style) {
        style.font = std::move(font);
        style.fontSize = fontSize;
    });
}

void Label::setBitmapFont(const std::string& fontPath) {
    // If loading gives null, layOut falls back to shaped text in the style's font.
    glyphs_ = GlyphSheet::loadFont(fontPath);
    layOut();
}

void Label::setAtlas(const std::string& imagePath, Size cell, char first) {
    glyphs_ = GlyphSheet::loadAtlas(imagePath, cell, first);
    layOut();
}

void Label::setTextColor(Color color) {
    restyle([&](TextStyle& style) { style.color = color; });
}

void Label::setAlignment(HAlign hAlign, VAlign vAlign) {
    restyle([&](TextStyle& style) {
        style.hAlign = hAlign;
        style.vAlign = vAlign;
    });
}

void Label::setBox(Size box) {
    restyle([&](TextStyle& style) { style.box = box; });
}

void Label::setMaxLineWidth(float width) {
    restyle([&](TextStyle& style) { style.maxLineWidth = width; });
}

void Label::setFitWidth(float width) {
    restyle([&](TextStyle& style) { style.fitWidth = width; });
}

void Label::setOverflow(Overflow overflow) {
    restyle([&](TextStyle& style) { style.overflow = overflow; });
}

void Label::setOutline(Color color, float width) {
    restyle([&](TextStyle& style) {
        style.outlineColor = color;
        style.outlineWidth = width;
    });
}

void Label::setShadow(Color color, Vec2 offset, float blur) {
    restyle([&](TextStyle& style) {
        style.shadowColor = color;
        style.shadowOffset = offset;
        style.shadowBlur = blur;
    });
}

int Label::lineCount() const {
    return block_ ? block_->lineCount() : 0;
}

float Label::caretX(std::size_t byteOffset) const {
    return block_ ? block_->caretX(byteOffset) : 0;
}

int Label::rasterCount() {
    return ShapedText::rasterCount();
}

void Label::draw(Renderer& renderer, const Transform& toScreen) {
    if (block_) block_->draw(renderer, toScreen, displayedTint());
}

void Label::layOut() {
    if (glyphs_) {
        block_ = std::make_unique<PicturedText>(text_, style_, glyphs_);
    } else {
        block_ = std::make_unique<ShapedText>(text_, style_);
    }
    // The node's size follows each new block, so it is current when a setter returns.
    setSize(block_->size());
}

}  // namespace engine
