#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Brush.h"

namespace engine {

/// Where a frame goes. Pixels count from the bottom left of the surface.
struct Viewport {
    Size design;  ///< The area of design coordinates that is shown.
    Rect pixels;  ///< Where it lies on the surface.
};

/// Collects the quads of one frame, then draws them in as few calls as their order allows. What
/// lies behind the opaque part of a large picture is left out, since a software renderer pays by the pixel.
///
/// Collecting needs no drawing context. Textures and materials must live until the frame is drawn.
class Renderer {
public:
    /// Corners in the order bottom left, bottom right, top left, top right.
    using Quad = std::array<Vertex, 4>;

    /// Forgets the previous frame.
    void begin(const Viewport& viewport);
    /// Draws the frame over `background` into the current surface.
    void finish(ColorF background);

    float pixelsPerPoint() const { return viewport_.pixels.width / viewport_.design.width; }
    /// The nearest point that lies between pixels.
    Vec2 snapToPixel(Vec2 point) const;

    /// Applies to the quads that follow; lower orders are drawn first.
    void setGlobalZOrder(float zOrder) { zOrder_ = zOrder; }
    /// Cuts the quads that follow off at a rectangle of design coordinates, within any earlier one.
    void pushClip(const Rect& area);
    void popClip();

    /// Covers `area` of a node's space with the part `uv` of the brush's texture, tinted.
    void drawRect(const Brush& brush, const Transform& toScreen, const Rect& area, const Rect& uv,
                  Color tint);
    /// A triangle repeats its last corner. The colours are those of `vertexColor`.
    void drawQuad(const Brush& brush, const Quad& quad);

    /// Of the frame last finished.
    int drawCalls() const { return drawCalls_; }

private:
    struct Batch {
        Brush brush;
        std::optional<Rect> clip;
        float zOrder = 0;
        bool blends = true;
        int firstQuad = 0;
        int quadCount = 0;
    };

    /// An area of design coordinates that one quad paints over completely.
    struct Cover {
        Rect area;
        float zOrder = 0;
        int quad = 0;
    };

    Rect visibleArea() const;
    void noteCover(const Brush& brush, const Quad& quad, const Rect& uv);
    void appendUncovered(int index, float zOrder);
    bool isInView(const Quad& quad) const;
    void append(const Brush& brush, const Quad& quad, bool blends);
    void dropCoveredParts();
    void drawBatch(const Batch& batch);

    Viewport viewport_;
    std::vector<Quad> quads_;
    std::vector<Batch> batches_;
    std::vector<Rect> clips_;
    float zOrder_ = 0;
    std::vector<Cover> covers_;
    bool viewCovered_ = false;
    int drawCalls_ = 0;
};

}  // namespace engine
