/*
 * Shapes text with Pango, fits it to the style's limits, and draws it as one texture. The
 * constructor does all the measuring: it shapes, shrinks if needed, then fixes the size and
 * origin. The texture waits until draw, which makes it anew when the renderer's density differs
 * from the last one asked for. Layout coordinates run down from the label's top left; only the
 * texture's final area is turned to y up.
 */
#include "engine/text/detail/ShapedText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Renderer.h"
#include "engine/text/detail/TextPainter.h"

namespace engine {
namespace {

// Requested sizes are clamped to this range, and shrinking stops at the lower end even if the text
// still does not fit.
constexpr float kMinFontSize = 4;
constexpr float kMaxFontSize = 1000;
constexpr float kMaxWrapWidth = 100'000;
constexpr float kMaxTextureSide = 4096;
/// The most square points that a label's picture covers: half the design window of 1280 by 720, about ten
/// times the game's largest label (two lines of 498 by 84 points, margins included). A label that covers
/// more is rasterised at a lower density, so that it costs no more pixels than one of this size.
constexpr float kMaxRasterArea = 1280 * 360;

int rasterised = 0;

Rect toPoints(const PangoRectangle& rect) {
    const auto points = [](int units) { return static_cast<float>(pango_units_to_double(units)); };
    return {points(rect.x), points(rect.y), points(rect.width), points(rect.height)};
}

Rect logicalExtents(PangoLayout* layout) {
    PangoRectangle logical;
    // The logical box follows line height and advance rather than ink, so the label's height does
    // not depend on which letters have descenders.
    pango_layout_get_extents(layout, nullptr, &logical);
    return toPoints(logical);
}

}  // namespace

ShapedText::ShapedText(const std::string& text, TextStyle style) : style_(std::move(style)) {
    // Pango needs well-formed UTF-8, so malformed bytes are replaced first.
    const std::unique_ptr<char, decltype(&g_free)> valid(
        g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), g_free);
    // The clamp also ensures that the search in shrinkToFit starts with its lower bound no higher
    // than its upper one.
    style_.fontSize = std::clamp(style_.fontSize, kMinFontSize, kMaxFontSize);
    shape(valid.get(), style_.fontSize);
    shrinkToFit(valid.get());
    place();
}

void ShapedText::shape(const char* text, float fontSize) {
    // Indexed by HAlign's values, so the order must match that enum.
    constexpr PangoAlignment kAlignments[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    layout_ = newLayout(style_.font, fontSize);
    pango_layout_set_text(layout_.get(), text, -1);
    pango_layout_set_alignment(layout_.get(), kAlignments[static_cast<int>(style_.hAlign)]);
    // A box width takes precedence over maxLineWidth.
    const float limit = style_.box.width > 0 ? style_.box.width : style_.maxLineWidth;
    if (limit <= 0) return;
    // The outline takes room on both sides: a limit of 200 with an outline of 3 leaves 194. The
    // lower bound matters because Pango reads a width of -1 as no wrapping.
    const float width = std::clamp(limit - 2 * style_.outlineWidth, 1.0f, kMaxWrapWidth);
    pango_layout_set_width(layout_.get(), pango_units_from_double(width));
    // Shrinking is there to keep words whole.
    const bool shrinks = style_.overflow == Overflow::Shrink;
    // A word wider than the box then sticks out, fails fitsBox and so makes the font smaller,
    // instead of being broken.
    pango_layout_set_wrap(layout_.get(), shrinks ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
}

// The outline counts towards the size, the shadow does not.
Size ShapedText::outerSize() const {
    return logicalExtents(layout_.get()).size() + Size(2, 2) * style_.outlineWidth;
}

bool ShapedText::fitsBox() const {
    constexpr float kSlack = 0.01f;
    const auto fits = [](float length, float limit) { return limit <= 0 || length <= limit + kSlack; };
    const Size outer = outerSize();
    // The box limits the font size only under Shrink, while fitWidth applies under every overflow.
    const Size box = style_.overflow == Overflow::Shrink ? style_.box : Size{};
    return fits(outer.width, style_.fitWidth) && fits(outer.width, box.width) &&
           fits(outer.height, box.height);
}

// By whole sizes, since each size met costs a font of its own.
void ShapedText::shrinkToFit(const char* text) {
    // A binary search between a lower bound taken as fitting and a size known to be too large.
    // From 24, if 17 is the largest that fits, it tries 14, 19, 17 and 18, then settles on 17.
    if (fitsBox()) return;
    float fitting = kMinFontSize;
    float tooLarge = style_.fontSize;
    while (tooLarge - fitting > 1) {
        const float size = std::ceil((fitting + tooLarge) / 2 - 0.25f);
        shape(text, size);
        (fitsBox() ? fitting : tooLarge) = size;
    }
    // The last size tried may have been too large, so the layout is made again at the one chosen.
    shape(text, fitting);
}

void ShapedText::place() {
    const Size outer = outerSize();
    const bool fixedHeight = style_.box.height > 0 && style_.overflow != Overflow::ResizeHeight;
    size_ = {style_.box.width > 0 ? style_.box.width : outer.width,
             fixedHeight ? style_.box.height : outer.height};
    // Pango already aligns lines within a wrap width, so its own offset is subtracted to avoid
    // aligning twice. Text 100 wide in a box of 200 with an outline of 2 wraps at 196 and starts
    // at 48 there. With a share of 0.5 the origin is 48 + 2 - 48 = 2, and the letters begin at 50.
    origin_ = (size_ - outer).at(leadingShare(style_.hAlign), leadingShare(style_.vAlign)) +
              Vec2(1, 1) * style_.outlineWidth - logicalExtents(layout_.get()).origin();
}

float ShapedText::caretX(std::size_t byteOffset) const {
    const std::size_t length = std::strlen(pango_layout_get_text(layout_.get()));
    PangoRectangle caret;
    // Pango takes only an index within its text, so an offset beyond the end gives the caret at
    // the end.
    pango_layout_get_cursor_pos(layout_.get(), static_cast<int>(std::min(byteOffset, length)), &caret,
                                nullptr);
    return origin_.x + toPoints(caret).x;
}

/// What letters, outline and shadow may touch, from the label's top left with y down.
Rect ShapedText::inkedArea() const {
    PangoRectangle ink;
    pango_layout_get_extents(layout_.get(), &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) return {};
    // The picture covers just the label, so whatever reaches beyond it is cut off.
    if (style_.overflow == Overflow::Clamp) return {{}, size_};

    Size margin = Size(1, 1) * (style_.outlineWidth + 2);
    if (style_.shadowColor.a > 0) {
        // The margin is the same on opposite sides, whichever way the shadow falls. An outline of
        // 1, an offset of (2, -2) and a blur of 3 give 3 + 2 + 6 = 11 points.
        margin = margin + Size(std::abs(style_.shadowOffset.x), std::abs(style_.shadowOffset.y)) +
                 Size(2, 2) * style_.shadowBlur;
    }
    const Rect letters = toPoints(ink);
    return {origin_ + letters.origin() - margin.at(1, 1), letters.size() + margin * 2};
}

void ShapedText::rasterise(float density) {
    // This stores the density asked for, before any reduction or early return. draw compares
    // against it, so blank text or a reduced picture is not rasterised again on each frame.
    rasterDensity_ = density;
    texture_ = nullptr;
    const Rect inked = inkedArea();
    if (inked.size().isEmpty() || !std::isfinite(inked.width) || !std::isfinite(inked.height)) return;
    // Root by root, so that a vast area cannot overflow.
    const float areaShare = std::sqrt(kMaxRasterArea) / std::sqrt(inked.width) / std::sqrt(inked.height);
    // An area of 1280 by 720 is twice the limit, so a density of 2 drops to about 1.41. The one
    // pixel held back from the side limit leaves room for rounding up below.
    density =
        std::min({density, density * areaShare, (kMaxTextureSide - 1) / std::max(inked.width, inked.height)});

    // The baseline lies between two rows of pixels, which keeps the feet of the letters sharp.
    const float baseline =
        origin_.y + static_cast<float>(pango_units_to_double(pango_layout_get_baseline(layout_.get())));
    // The top moves so that a whole number of pixels lies above the baseline. At density 2, with
    // the baseline at 20.3 and the ink from 5, 30.6 pixels become 31 and the top moves to 4.8.
    const Vec2 topLeft{inked.x, baseline - std::round((baseline - inked.y) * density) / density};
    const Size pixels{std::ceil(inked.width * density), std::ceil(inked.height * density)};
    texture_ = make<Texture>(paintText(layout_.get(), style_, origin_ - topLeft, pixels, density));
    // The area is computed from the rounded pixel counts, not from the inked size, so the picture
    // is not stretched.
    textureArea_ = {{topLeft.x, size_.height - topLeft.y - pixels.height / density}, pixels / density};
    ++rasterised;
}

void ShapedText::draw(Renderer& renderer, const Transform& toScreen, Color tint) {
    // A fully transparent label returns before it costs a texture.
    if (tint.a == 0) return;
    if (rasterDensity_ != renderer.pixelsPerPoint()) rasterise(renderer.pixelsPerPoint());
    if (!texture_) return;

    Transform placed = toScreen;
    // Only without rotation or scaling can the picture's pixels line up with the screen's, so only
    // then is its corner moved to a whole pixel.
    if (toScreen.xAxis == Vec2(1, 0) && toScreen.yAxis == Vec2(0, 1)) {
        const Vec2 corner = toScreen.apply(textureArea_.origin());
        placed.origin += renderer.snapToPixel(corner) - corner;
    }
    renderer.drawRect({texture_}, placed, textureArea_, {0, 0, 1, 1}, tint);
}

int ShapedText::rasterCount() {
    return rasterised;
}

}  // namespace engine
