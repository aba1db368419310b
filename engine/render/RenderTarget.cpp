/*
 * Renders into a texture through a temporary framebuffer and copies the result into an Image. The
 * Framebuffer object stays bound while it lives, so Renderer::finish draws into it and readPixels
 * reads from it without being handed it. The node version wraps node.render in a function and
 * leaves the rest to the other.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/Gl.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

/// The surface that is drawn into for as long as it lives.
class Framebuffer {
public:
    Framebuffer(int width, int height) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    ~Framebuffer() {
        // Framebuffer 0 is bound again on each way out, including the return for an unusable
        // framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }

    // Asks about whatever framebuffer is bound, which is this one as long as no other has been
    // bound since its construction.
    bool isUsable() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

Image readPixels(int width, int height) {
    Image image = Image::filled(width, height, colors::kClear);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    const auto row = [&](int y) { return image.pixels.data() + y * width; };
    // GL delivers the bottom row first, so rows are swapped end for end. With 5 rows, 0 and 4 then
    // 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
    return image;
}

}  // namespace

std::optional<Image> renderToImage(Node& node, Size size, ColorF background, float pixelsPerPoint) {
    return renderToImage([&](Renderer& renderer) { node.render(renderer, {}); }, size, background,
                         pixelsPerPoint);
}

std::optional<Image> renderToImage(const std::function<void(Renderer&)>& submit, Size size, ColorF background,
                                   float pixelsPerPoint) {
    // Rounded to whole pixels before the check, so 0.3 points at 1 pixel per point becomes 0 and
    // yields nothing.
    const Size pixels{std::round(size.width * pixelsPerPoint), std::round(size.height * pixelsPerPoint)};
    if (pixels.isEmpty() || std::max(pixels.width, pixels.height) > Image::kMaxSide) return std::nullopt;
    // Must come before the framebuffer, whose constructor already makes GL calls.
    if (!display().ensureContext()) return std::nullopt;
    const auto width = static_cast<int>(pixels.width);
    const auto height = static_cast<int>(pixels.height);
    const Framebuffer framebuffer(width, height);
    if (!framebuffer.isUsable()) return std::nullopt;

    Renderer renderer;
    renderer.begin({size, {{}, pixels}});
    submit(renderer);
    renderer.finish(background);
    // The pixels are read before the framebuffer is destroyed at the end of the scope.
    return readPixels(width, height);
}

}  // namespace engine
