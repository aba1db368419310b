/*
 * Streams a frame's quads into one vertex buffer and draws runs of them as indexed triangles. An
 * upload must come before drawing: it builds the buffers when the drawing context has changed,
 * then replaces the vertices. Drawing relies on the buffers and attributes left bound in that
 * context, and splits a run into batches that 16-bit indices can reach. The base quad, from which
 * the attributes read, is kept between calls so that they are pointed anew only when a batch falls
 * outside their window.
 */
#include "engine/render/detail/QuadBuffers.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

// Both triangles share the edge between corners 1 and 2 and wind the same way.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 2, 1, 3};
/// As many as 16-bit indices reach.
constexpr int kQuadsPerCall = 65536 / 4;

const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

void QuadBuffers::upload(std::span<const Renderer::Quad> quads) {
    if (!gl::isCurrent(contextId_)) create();
    // The buffer keeps its name when its storage is replaced, so the attribute pointers and
    // `baseQuad_` stay valid from one upload to the next.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size_bytes()), quads.data(), GL_STREAM_DRAW);
}

int QuadBuffers::draw(int firstQuad, int quadCount) {
    int calls = 0;
    for (const int end = firstQuad + quadCount; firstQuad < end; firstQuad += kQuadsPerCall, ++calls) {
        const int count = std::min(end - firstQuad, kQuadsPerCall);
        // With the base at 0, a batch of 100 at quad 20000 ends past 16384 and moves the base
        // there. One at 20100 then stays in the window and starts 100 quads into the indices.
        if (firstQuad < baseQuad_ || firstQuad + count > baseQuad_ + kQuadsPerCall) pointAt(firstQuad);
        glDrawElements(GL_TRIANGLES, count * int{kQuadIndices.size()}, GL_UNSIGNED_SHORT,
                       bufferOffset((firstQuad - baseQuad_) * kQuadIndices.size() * sizeof(GLushort)));
    }
    return calls;
}

// Both buffers stay bound, and end with their context.
void QuadBuffers::create() {
    contextId_ = gl::contextId();
    std::vector<GLushort> indices;
    for (int quad = 0; quad < kQuadsPerCall; ++quad) {
        // The last quad's last corner is 16383 * 4 + 3 = 65535, the largest 16-bit index.
        for (int corner : kQuadIndices) indices.push_back(static_cast<GLushort>(quad * 4 + corner));
    }
    std::array<GLuint, 2> buffers{};
    glGenBuffers(buffers.size(), buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    for (GLuint attribute : {gl::kPosition, gl::kUv, gl::kColor}) glEnableVertexAttribArray(attribute);
    // Must follow the binding of the vertex buffer, which the attribute pointers record. It also
    // drops a base left over from an earlier context.
    pointAt(0);
}

void QuadBuffers::pointAt(int quad) {
    baseQuad_ = quad;
    const auto at = [&](std::size_t member) { return bufferOffset(quad * sizeof(Renderer::Quad) + member); };
    glVertexAttribPointer(gl::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, position)));
    glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glVertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, color)));
}

QuadBuffers& quadBuffers() {
    static QuadBuffers buffers;
    return buffers;
}

}  // namespace engine
