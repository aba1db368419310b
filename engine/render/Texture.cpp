/*
 * Keeps a picture's measures for good but its pixels only as long as they are needed. bind()
 * compares the stored context id with the current one, uploads afresh when they differ, and then
 * applies the sampling if it is stale. The setters only mark sampling as stale, so they need no
 * context. A texture without a path must hold on to its pixels, as it has no other source for
 * them.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

/// OpenGL ES 2 repeats and mipmaps only sides that are powers of two, unless it has an extension.
bool allowsAnySampling(Size pixels) {
    // A 256 by 256 picture passes here, while 256 by 100 has to ask for the extension.
    const auto isPowerOfTwo = [](float side) { return std::has_single_bit(static_cast<unsigned>(side)); };
    if (isPowerOfTwo(pixels.width) && isPowerOfTwo(pixels.height)) return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_OES_texture_npot");
}

}  // namespace

Texture::Texture(Image image, std::string fullPath)
    : image_(std::move(image)),
      fullPath_(std::move(fullPath)),
      pixelSize_(static_cast<float>(image_.width), static_cast<float>(image_.height)),
      density_(image_.density),
      opaque_(image_.isOpaque()) {
    // Without a path the pixels stay, because a later context can only be filled from them.
    if (fullPath_.empty()) return;
    if (gl::contextId() != 0) upload();
    // With no context yet the pixels are dropped unused, and the first bind() reads the file.
    image_ = {};
}

Texture::~Texture() {
    // After a context loss the same number may name another texture, so only a handle of the
    // current context is deleted.
    if (gl::isCurrent(contextId_)) glDeleteTextures(1, &handle_);
}

// With a density of 2 and 200 pixels across, one point is 2 / 200 = 0.01, so x = 50 becomes 0.5.
Rect Texture::toUv(const Rect& points) const {
    const float perX = density_ / pixelSize_.width;
    const float perY = density_ / pixelSize_.height;
    return {points.x * perX, points.y * perY, points.width * perX, points.height * perY};
}

Rect Texture::opaqueCore(const Rect& uv) const {
    if (opaque_) return uv;
    // Smaller mipmap levels blend neighbouring pixels, so a clear one could bleed into any core.
    if (filter_ == Filter::Mipmap) return {};
    const auto [width, height] = pixelSize_;
    // The map works in pixels, hence the scaling here and back again below.
    const Rect core =
        opacity_.opaqueCore({uv.x * width, uv.y * height, uv.width * width, uv.height * height});
    return {core.x / width, core.y / height, core.width / width, core.height / height};
}

void Texture::setFilter(Filter filter) {
    samplingStale_ |= filter != filter_;
    filter_ = filter;
}

void Texture::setRepeating(bool repeating) {
    samplingStale_ |= repeating != repeating_;
    repeating_ = repeating;
}

void Texture::bind() {
    if (gl::isCurrent(contextId_)) {
        glBindTexture(GL_TEXTURE_2D, handle_);
    } else {
        // This covers both a first use and a lost context, and leaves the new texture bound.
        upload();
    }
    if (samplingStale_) applySampling();
}

void Texture::upload() {
    if (image_.pixels.empty()) {
        // The file may have been replaced since: it is taken back only as large as it was.
        const int longestSide = static_cast<int>(std::max(pixelSize_.width, pixelSize_.height));
        std::optional<Image> again = Image::load(fullPath_, longestSide);
        if (!again) log("Cannot read {} again", fullPath_);
        // An unreadable file becomes one clear pixel, while pixelSize_ stays, so size() and toUv()
        // answer as before.
        image_ = again ? std::move(*again) : Image::filled(1, 1, colors::kClear);
    }
    if (!opaque_) opacity_ = OpacityMap(image_);
    contextId_ = gl::contextId();
    // A new texture object starts with OpenGL's default sampling, so the chosen one must be set
    // again.
    samplingStale_ = true;
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image_.width, image_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image_.pixels.data());
    if (!fullPath_.empty()) image_ = {};
}

// Works on whatever texture is bound, so bind() calls it last.
void Texture::applySampling() {
    samplingStale_ = false;
    const bool mipmapped = filter_ == Filter::Mipmap && allowsAnySampling(pixelSize_);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint filter = filter_ == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Only the minifying filter may use mipmaps; OpenGL rejects such a mode for magnifying.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Without support for repeating this size, the edges are clamped.
    const GLint wrap = repeating_ && allowsAnySampling(pixelSize_) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine
