/*
 * Draws an SVG document with librsvg onto a Cairo surface and converts the result to straight
 * alpha. render() looks the picture up by its key and passes along a function that draws and packs
 * it. Whether drawn now or earlier, the pixels come out of Image::unpack().
 */
#include "tools/bake/Picture.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

#include "tools/bake/Cache.h"
#include "tools/bake/Files.h"

namespace bake {
namespace {

/// Raise it when a change to this file changes the pixels.
constexpr int kRendererVersion = 1;

[[noreturn]] void fail(GError* error) {
    // The message is copied before g_clear_error frees it.
    const std::string message = error != nullptr ? error->message : "cannot be drawn";
    g_clear_error(&error);
    throw Error(message);
}

int pixelsFor(double points, double density) {
    // Rounds up to whole pixels, but forgives an excess of up to 0.01 such as floating-point error
    // leaves: 150.004 gives 150, and 150.3 gives 151.
    const double pixels = std::ceil(points * density - 0.01);
    // Written as a negated range so that NaN, which fails every comparison, is refused before the
    // cast.
    if (!(pixels >= 1 && pixels <= Image::kMaxSide)) throw Error(fmt::format("a side of {} pixels", pixels));
    return static_cast<int>(pixels);
}

/// Cairo keeps premultiplied ARGB words.
Image straighten(cairo_surface_t* surface) {
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* row = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height(); ++y, row += cairo_image_surface_get_stride(surface)) {
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t word = reinterpret_cast<const uint32_t*>(row)[x];
            const uint32_t alpha = word >> 24;
            // Skipping leaves the pixel transparent black and avoids dividing by zero below.
            if (alpha == 0) continue;
            const auto channel = [&](int shift) {
                // Undoes the premultiplication, rounding to nearest: a channel of 64 at alpha 128
                // gives (16320 + 64) / 128 = 128. The minimum keeps a channel larger than its
                // alpha from overflowing the byte.
                return static_cast<uint8_t>(
                    std::min(255U, (((word >> shift) & 255) * 255 + alpha / 2) / alpha));
            };
            image.at(x, y) = {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
        }
    }
    return image;
}

Image draw(const Picture& picture) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(picture.svg.data()), picture.svg.size(),
                                  &error),
        g_object_unref);
    if (!document) fail(error);

    const int width = pixelsFor(picture.width, picture.density);
    const int height = pixelsFor(picture.height, picture.density);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(surface.get()),
                                                                    cairo_destroy);
    // Scales by the rounded size rather than the density, so the drawing fills the surface
    // exactly: 10.5 points at density 1 are stretched over 11 pixels.
    cairo_scale(canvas.get(), width / picture.width, height / picture.height);
    const RsvgRectangle viewport{0, 0, picture.width, picture.height};
    if (rsvg_handle_render_document(document.get(), canvas.get(), &viewport, &error) == 0) fail(error);
    return straighten(surface.get());
}

}  // namespace

std::string Picture::key() const {
    // The name and source are left out because they do not affect the pixels, so equal drawings
    // share one key.
    return digest(
        fmt::format("{} {} {} {} {} {}", kRendererVersion, LIBRSVG_VERSION, width, height, density, svg));
}

Image Picture::render() const {
    return Image::unpack(cached(key(), [this] { return draw(*this).pack(); }));
}

}  // namespace bake
