/*
 * Gathers a frame's quads in design coordinates and turns them into batched GL draws. Between
 * begin and finish, drawRect and drawQuad append to quads_, while batches_ refer to runs of it by
 * index, together with the brush, clip and z order in force at the time. Large solid rectangles
 * are also noted as covers. finish sorts the batches, removes what later covers hide, uploads the
 * remaining quads once and draws batch by batch. It rewrites quads_ on the way, so the next frame
 * has to start with begin.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/QuadBuffers.h"
#include "engine/render/detail/Quads.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Less than this share of the view is not worth cutting out.
constexpr float kLeastCoverShare = 0.02f;

/// Whether the brush hides what lies below wherever its texture is opaque.
bool paintsSolidly(const Brush& brush, Color tint) {
    // A material's program may output any alpha, and additive drawing lets what is below shine
    // through, so neither can hide anything.
    return tint.a == 255 && !brush.material && brush.blend != Blend::Additive;
}

/// Where the part `core` of an upright quad's `uv` lies on the screen.
Rect placeOf(const Rect& core, const Rect& uv, const Renderer::Quad& quad) {
    const Vec2 topLeft = quad[2].position;
    // Maps offsets within the texture to the screen, starting at the quad's top left because v
    // runs downwards. If a uv width of 0.5 spans 100 points, the x axis is 200 long, and a core
    // starting 0.1 further in lies 20 points from the left.
    const Transform toScreen{(quad[3].position - topLeft) / uv.width,
                             (quad[0].position - topLeft) / uv.height, topLeft};
    return toScreen.bounds({core.origin() - uv.origin(), core.size()});
}

void applyBlend(const Brush& brush) {
    if (brush.blend == Blend::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else if (brush.blend == Blend::Straight && brush.material) {
        // Straight counts only together with a material; without one it falls through to the
        // premultiplied factors. Alpha has its own factors so that it accumulates: 0.5 over 0.5
        // gives 0.75, where GL_SRC_ALPHA would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void applyProgram(const Brush& brush, Size design) {
    // A material that cannot be applied leaves program null, and the quad is then drawn with a
    // built-in program.
    Program* program = brush.material && brush.material->apply() ? brush.material->program() : nullptr;
    if (program) {
        const double time = director().gameTime();
        // Sine and cosine are taken in double precision and narrowed afterwards, so they stay
        // accurate when the time itself has grown too large for a precise float.
        glUniform3f(program->uniformLocation("u_time"), static_cast<float>(time),
                    static_cast<float>(std::sin(time)), static_cast<float>(std::cos(time)));
    } else {
        program = brush.texture ? programs().standard() : programs().flat();
        program->use();
    }
    // Scales the design area to the 2 units that clip space measures across: for a width of 800
    // the factor is 0.0025.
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
    covers_.clear();
    viewCovered_ = false;
}

Vec2 Renderer::snapToPixel(Vec2 point) const {
    // The axes have separate scales, since rounding a surface to whole pixels can make them differ
    // slightly. At 2 pixels per point, 10.3 becomes 20.6, then 21, then 10.5.
    const Vec2 scale{pixelsPerPoint(), viewport_.pixels.height / viewport_.design.height};
    return {std::round(point.x * scale.x) / scale.x, std::round(point.y * scale.y) / scale.y};
}

void Renderer::pushClip(const Rect& area) {
    // Stores the overlap with the enclosing clip, so the last entry alone is the clip in force.
    clips_.push_back(clips_.empty() ? area : overlap(area, clips_.back()));
}

void Renderer::popClip() {
    // Needs a matching pushClip before it; popping an empty vector is undefined.
    clips_.pop_back();
}

void Renderer::drawRect(const Brush& brush, const Transform& toScreen, const Rect& area, const Rect& uv,
                        Color tint) {
    if (tint.a == 0) return;
    const Color color = vertexColor(brush, tint);
    const Vec2 corner = toScreen.apply(area.origin());
    const Vec2 across = toScreen.xAxis * area.width;
    const Vec2 up = toScreen.yAxis * area.height;
    // The bottom corners take uv.maxY(), as v counts from the top of the texture and design
    // coordinates from the bottom.
    const Quad quad{{{corner, {uv.x, uv.maxY()}, color},
                     {corner + across, {uv.maxX(), uv.maxY()}, color},
                     {corner + up, {uv.x, uv.y}, color},
                     {corner + across + up, {uv.maxX(), uv.y}, color}}};
    if (!isInView(quad)) return;

    const bool solid = paintsSolidly(brush, tint);
    // Has to precede append: the cover records quads_.size() as its quad, which is the index that
    // append is about to use.
    if (solid) noteCover(brush, quad, uv);
    append(brush, quad, !solid || (brush.texture && !brush.texture->isOpaque()));
}

void Renderer::noteCover(const Brush& brush, const Quad& quad, const Rect& uv) {
    const Rect view({}, viewport_.design);
    Rect area = boundsOf(quad);
    // A turned quad does not fill its bounding rectangle, so that rectangle cannot serve as a
    // cover.
    if (areaOf(area) < kLeastCoverShare * areaOf(view) || !isUpright(quad)) return;
    if (brush.texture) {
        const Rect core = brush.texture->opaqueCore(uv);
        if (core.size().isEmpty()) return;
        if (core != uv) area = placeOf(core, uv, quad);
    }
    area = overlap(area, visibleArea());

    // Otherwise a pixel's width is left around the cover, for the rounding of its edges.
    const bool coversView = area == view;
    // Lets finish skip the clear, since the whole view is painted over anyway. The negative inset
    // below grows the cover by a point, so that quads reaching the view's edge lie strictly inside
    // it.
    viewCovered_ |= coversView;
    covers_.push_back(
        {inset(area, coversView ? -1 : 1 / pixelsPerPoint()), zOrder_, static_cast<int>(quads_.size())});
}

void Renderer::drawQuad(const Brush& brush, const Quad& quad) {
    if (isInView(quad)) append(brush, quad, true);
}

Rect Renderer::visibleArea() const {
    const Rect view({}, viewport_.design);
    return clips_.empty() ? view : overlap(view, clips_.back());
}

bool Renderer::isInView(const Quad& quad) const {
    return boundsOf(quad).intersects(visibleArea());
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
            // One blending quad makes the whole batch blend. That does not change its opaque
            // quads, for a source alpha of 1 leaves nothing of what is below.
            last.blends |= blends;
            return;
        }
    }
    batches_.push_back({brush, clip, zOrder_, blends, index, 1});
}

void Renderer::finish(ColorF background) {
    // The sort must be stable: quads of equal z order keep the order of submission, which
    // appendUncovered relies on when it compares indices.
    if (!std::ranges::is_sorted(batches_, {}, &Batch::zOrder))
        std::ranges::stable_sort(batches_, {}, &Batch::zOrder);
    dropCoveredParts();
    const Rect& pixels = viewport_.pixels;
    glViewport(whole(pixels.x), whole(pixels.y), whole(pixels.width), whole(pixels.height));
    if (!viewCovered_) {
        glClearColor(background.r * background.a, background.g * background.a, background.b * background.a,
                     background.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    drawCalls_ = 0;
    quadBuffers().upload(quads_);
    for (const Batch& batch : batches_) drawBatch(batch);
    // The scissor test also limits glClear, so it must not stay on for the clear of the next
    // frame.
    glDisable(GL_SCISSOR_TEST);
}

// What is left of the batches is built up behind the collected quads, which then go.
void Renderer::dropCoveredParts() {
    if (covers_.empty()) return;
    const int collected = static_cast<int>(quads_.size());
    for (Batch& batch : batches_) {
        const int first = static_cast<int>(quads_.size());
        for (int i = 0; i < batch.quadCount; ++i) appendUncovered(batch.firstQuad + i, batch.zOrder);
        // Indices are given as they will be after the erase. With 10 collected quads, a first
        // batch that keeps 3 gets firstQuad 0, and the next one starts at 13 - 10 = 3.
        batch.firstQuad = first - collected;
        batch.quadCount = static_cast<int>(quads_.size()) - first;
    }
    quads_.erase(quads_.begin(), quads_.begin() + collected);
    std::erase_if(batches_, [](const Batch& batch) { return batch.quadCount == 0; });
}

/// Cuts out the largest part that a later cover hides.
void Renderer::appendUncovered(int index, float zOrder) {
    // A copy, because appending to quads_ may move its storage.
    const Quad quad = quads_[index];
    const Rect view({}, viewport_.design);
    const Rect shown = overlap(boundsOf(quad), view);
    Rect hole;
    for (const Cover& cover : covers_) {
        // Skips covers drawn before this quad, and the quad's own cover, whose pair is equal.
        if (std::pair(cover.zOrder, cover.quad) <= std::pair(zOrder, index)) continue;
        // Both opposite corners lie inside one cover, so nothing of the quad shows and nothing is
        // appended.
        if (cover.area.contains(shown.origin()) && cover.area.contains({shown.maxX(), shown.maxY()})) return;
        const Rect hidden = overlap(cover.area, shown);
        if (areaOf(hidden) > areaOf(hole)) hole = hidden;
    }
    // Cutting splits the quad into several, so it is done only for a hole of some size and for an
    // upright quad, which can be divided into rectangles.
    if (areaOf(hole) >= kLeastCoverShare * areaOf(view) && isUpright(quad)) {
        appendAround(quad, hole, quads_);
    } else {
        quads_.push_back(quad);
    }
}

void Renderer::drawBatch(const Batch& batch) {
    setEnabled(GL_SCISSOR_TEST, batch.clip.has_value());
    if (batch.clip) {
        const Vec2 low = viewport_.pixels.origin() + batch.clip->origin() * pixelsPerPoint();
        const Size size = batch.clip->size() * pixelsPerPoint();
        // Both edges are rounded and then subtracted, so clips that share an edge meet without a
        // gap: from 10.4 to 15.7 gives 10 to 16, a width of 6. The max keeps an empty overlap from
        // giving a negative size, which GL rejects.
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
