#pragma once

#include <span>

#include "engine/render/Renderer.h"

namespace engine {

/// The buffers of the current drawing context that a frame's quads are drawn from.
class QuadBuffers {
public:
    void upload(std::span<const Renderer::Quad> quads);
    /// Draws a run of the uploaded quads and returns the number of calls that it took.
    int draw(int firstQuad, int quadCount);

private:
    void create();
    void pointAt(int quad);

    int contextId_ = 0;
    int baseQuad_ = 0;
};

QuadBuffers& quadBuffers();

}  // namespace engine
