#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/QuadBuffers.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

Rect overlap(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.maxX(), b.maxX()) - x),
            std::max(0.0f, std::min(a.maxY(), b.maxY()) - y)};
}

Rect boundsOf(const Renderer::Quad& quad) {
    Vec2 low = quad[0].position;
    Vec2 high = low;
    for (const Vertex& corner : quad) {
        low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
        high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool isOpaque(const Brush& brush, Color tint) {
    return tint.a == 255 && !brush.material && brush.blend != Blend::Additive &&
           (!brush.texture || brush.texture->isOpaque());
}

bool coversView(const Renderer::Quad& quad, Size view) {
    constexpr float kSlack = 0.05f;
    const bool upright = quad[0].position.y == quad[1].position.y && quad[0].position.x == quad[2].position.x;
    const Rect area = boundsOf(quad);
    return upright && area.contains({kSlack, kSlack}) &&
           area.contains({view.width - kSlack, view.height - kSlack});
}

void applyBlend(const Brush& brush) {
    if (brush.blend == Blend::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else if (brush.blend == Blend::Straight && brush.material) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void applyProgram(const Brush& brush, Size design) {
    Program* program = brush.material && brush.material->apply() ? brush.material->program() : nullptr;
    if (program) {
        const double time = director().gameTime();
        glUniform3f(program->uniformLocation("u_time"), static_cast<float>(time),
                    static_cast<float>(std::sin(time)), static_cast<float>(std::cos(time)));
    } else {
        program = brush.texture ? programs().standard() : programs().flat();
        program->use();
    }
    glUniform2f(program->uniformLocation("u_scale"), 2 / design.width, 2 / design.height);
}

void setEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

GLint whole(float pixels) {
    return static_cast<GLint>(std::lround(pixels));
}

}  // namespace

void Renderer::begin(const Viewport& viewport) {
    viewport_ = viewport;
    quads_.clear();
    batches_.clear();
    clips_.clear();
    zOrder_ = 0;
    backdropZOrder_.reset();
}

Vec2 Renderer::snapToPixel(Vec2 point) const {
    const Vec2 scale{pixelsPerPoint(), viewport_.pixels.height / viewport_.design.height};
    return {std::round(point.x * scale.x) / scale.x, std::round(point.y * scale.y) / scale.y};
}

void Renderer::pushClip(const Rect& area) {
    clips_.push_back(clips_.empty() ? area : overlap(area, clips_.back()));
}

void Renderer::popClip() {
    clips_.pop_back();
}

void Renderer::drawRect(const Brush& brush, const Transform& toScreen, const Rect& area, const Rect& uv,
                        Color tint) {
    if (tint.a == 0) return;
    const Color color = vertexColor(brush, tint);
    const Vec2 corner = toScreen.apply(area.origin());
    const Vec2 across = toScreen.xAxis * area.width;
    const Vec2 up = toScreen.yAxis * area.height;
    const Quad quad{{{corner, {uv.x, uv.maxY()}, color},
                     {corner + across, {uv.maxX(), uv.maxY()}, color},
                     {corner + up, {uv.x, uv.y}, color},
                     {corner + across + up, {uv.maxX(), uv.y}, color}}};
    if (!isInView(quad)) return;

    const bool opaque = isOpaque(brush, tint);
    if (opaque && clips_.empty() && coversView(quad, viewport_.design)) {
        std::erase_if(batches_, [&](const Batch& batch) { return batch.zOrder <= zOrder_; });
        backdropZOrder_ = std::max(zOrder_, backdropZOrder_.value_or(zOrder_));
    }
    append(brush, quad, !opaque);
}

void Renderer::drawQuad(const Brush& brush, const Quad& quad) {
    if (isInView(quad)) append(brush, quad, true);
}

bool Renderer::isInView(const Quad& quad) const {
    return boundsOf(quad).intersects(clips_.empty() ? Rect({}, viewport_.design) : clips_.back());
}

void Renderer::append(const Brush& brush, const Quad& quad, bool blends) {
    const int index = static_cast<int>(quads_.size());
    quads_.push_back(quad);
    const std::optional<Rect> clip = clips_.empty() ? std::nullopt : std::optional(clips_.back());
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.brush == brush && last.zOrder == zOrder_ && last.clip == clip &&
            last.firstQuad + last.quadCount == index) {
            ++last.quadCount;
            last.blends |= blends;
            return;
        }
    }
    batches_.push_back({brush, clip, zOrder_, blends, index, 1});
}

void Renderer::finish(ColorF background) {
    if (!std::ranges::is_sorted(batches_, {}, &Batch::zOrder))
        std::ranges::stable_sort(batches_, {}, &Batch::zOrder);
    const Rect& pixels = viewport_.pixels;
    glViewport(whole(pixels.x), whole(pixels.y), whole(pixels.width), whole(pixels.height));
    if (backdropZOrder_) {
        dropHiddenBatches();
    } else {
        glClearColor(background.r * background.a, background.g * background.a, background.b * background.a,
                     background.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    drawCalls_ = 0;
    quadBuffers().upload(quads_);
    for (const Batch& batch : batches_) drawBatch(batch);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::dropHiddenBatches() {
    std::erase_if(batches_, [&](const Batch& batch) { return batch.zOrder < *backdropZOrder_; });
}

void Renderer::drawBatch(const Batch& batch) {
    setEnabled(GL_SCISSOR_TEST, batch.clip.has_value());
    if (batch.clip) {
        const Vec2 low = viewport_.pixels.origin() + batch.clip->origin() * pixelsPerPoint();
        const Size size = batch.clip->size() * pixelsPerPoint();
        glScissor(whole(low.x), whole(low.y), std::max(0, whole(low.x + size.width) - whole(low.x)),
                  std::max(0, whole(low.y + size.height) - whole(low.y)));
    }
    setEnabled(GL_BLEND, batch.blends);
    if (batch.blends) applyBlend(batch.brush);
    applyProgram(batch.brush, viewport_.design);
    if (batch.brush.texture) batch.brush.texture->bind();
    drawCalls_ += quadBuffers().draw(batch.firstQuad, batch.quadCount);
}

}  // namespace engine
