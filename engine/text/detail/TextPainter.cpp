/*
 * Draws a Pango layout with Cairo at a given pixel density and hands the result back as an engine
 * image. The outline goes down first and the fill over it. The shadow is made from those finished
 * letters, blurred and painted beneath them, so it has to come after them.
 */
#include "engine/text/detail/TextPainter.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

/// A Cairo surface and the means to draw on it.
class Canvas {
public:
    Canvas(cairo_format_t format, Size pixels)
        : width(static_cast<int>(pixels.width)),
          height(static_cast<int>(pixels.height)),
          surface_(cairo_image_surface_create(format, width, height), cairo_surface_destroy),
          context_(cairo_create(surface()), cairo_destroy) {}

    cairo_surface_t* surface() const { return surface_.get(); }
    cairo_t* context() const { return context_.get(); }
    int stride() const { return cairo_image_surface_get_stride(surface()); }

    std::uint8_t* bytes() const {
        cairo_surface_flush(surface());
        return cairo_image_surface_get_data(surface());
    }

    void setColor(Color color) const {
        const ColorF levels = toColorF(color);
        cairo_set_source_rgba(context(), levels.r, levels.g, levels.b, levels.a);
    }

    const int width;
    const int height;

private:
    // Members are built in the order of declaration: the surface needs width and height, and the
    // context needs the surface.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context_;
};

void paintLetters(const Canvas& canvas, PangoLayout* layout, const TextStyle& style, Vec2 origin,
                  float density) {
    cairo_t* context = canvas.context();
    cairo_save(context);
    // Scaling before the shift keeps the origin in points: at density 2 an origin of (4, 3) lands
    // on pixel (8, 6).
    cairo_scale(context, density, density);
    cairo_translate(context, origin.x, origin.y);
    if (style.outlineWidth > 0) {
        canvas.setColor(style.outlineColor);
        pango_cairo_layout_path(context, layout);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        // A stroke is centred on the letter's edge, and the fill goes over its inner half. A width
        // of 3 strokes 6 points, 3 of them outside.
        cairo_set_line_width(context, 2 * style.outlineWidth);
        cairo_stroke(context);
    }
    canvas.setColor(style.color);
    pango_cairo_show_layout(context, layout);
    cairo_restore(context);
}

/// Averages each of `count` levels, `step` bytes apart, with its neighbours up to `radius` away.
void blurLine(std::uint8_t* first, int count, int step, int radius, std::vector<int>& sums) {
    // Running sums keep the old levels, so the line can be overwritten in place, at a cost that
    // does not grow with the radius.
    sums.assign(count + 1, 0);
    for (int i = 0; i < count; ++i) sums[i + 1] = sums[i] + first[i * step];
    for (int i = 0; i < count; ++i) {
        const int sum = sums[std::min(i + radius + 1, count)] - sums[std::max(i - radius, 0)];
        first[i * step] = static_cast<std::uint8_t>(sum / (2 * radius + 1));
    }
}

void blur(const Canvas& mask, int radius) {
    if (radius < 1) return;
    std::uint8_t* levels = mask.bytes();
    std::vector<int> sums;
    for (int y = 0; y < mask.height; ++y) blurLine(levels + y * mask.stride(), mask.width, 1, radius, sums);
    for (int x = 0; x < mask.width; ++x) blurLine(levels + x, mask.height, mask.stride(), radius, sums);
    cairo_surface_mark_dirty(mask.surface());
}

void addShadow(const Canvas& canvas, const TextStyle& style, Size pixels, float density) {
    const Canvas mask(CAIRO_FORMAT_A8, pixels);
    // The mask keeps only the alpha of the letters. The offset is in points with y up, so it is
    // scaled to pixels and its y is negated for Cairo.
    cairo_set_source_surface(mask.context(), canvas.surface(), style.shadowOffset.x * density,
                             -style.shadowOffset.y * density);
    cairo_paint(mask.context());
    blur(mask, static_cast<int>(std::lround(style.shadowBlur * density)));
    canvas.setColor(style.shadowColor);
    cairo_set_operator(canvas.context(), CAIRO_OPERATOR_DEST_OVER);
    cairo_mask_surface(canvas.context(), mask.surface(), 0, 0);
}

Image toImage(const Canvas& canvas) {
    Image image = Image::filled(canvas.width, canvas.height, colors::kClear);
    const std::uint8_t* source = canvas.bytes();
    if (!source) return image;
    for (Color& pixel : image.pixels) {
        // Cairo stores each pixel as one 32-bit number in the machine's byte order, so the shifts
        // hold on either kind of machine. The colours stay multiplied by their alpha.
        std::uint32_t argb = 0;
        std::memcpy(&argb, source, sizeof argb);
        source += sizeof argb;
        pixel = {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                 static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    }
    return image;
}

}  // namespace

Image paintText(PangoLayout* layout, const TextStyle& style, Vec2 origin, Size pixels, float density) {
    const Canvas canvas(CAIRO_FORMAT_ARGB32, pixels);
    paintLetters(canvas, layout, style, origin, density);
    if (style.shadowColor.a > 0) addShadow(canvas, style, pixels, density);
    return toImage(canvas);
}

}  // namespace engine
