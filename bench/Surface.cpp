/*
 * Gives the benchmarks one window and draws single frames into it, waiting for OpenGL to finish so
 * that a timing covers the drawing itself.
 */
#include "bench/Surface.h"

#include <GLES2/gl2.h>

#include <cstdlib>

#include "bench/Game.h"
#include "engine/app/Display.h"
#include "engine/app/Window.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace bench {

void openSurface() {
    static const auto window = [] {
        game();
        // SDL reads this when its video starts, so it must be set before the window is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return Window::open({.size = director().visibleSize()}, {});
    }();
    if (!window) std::exit(EXIT_FAILURE);
}

Viewport viewport() {
    return display().viewport();
}

void drawFrame(Node& root, Renderer& renderer) {
    renderer.begin(viewport());
    root.render(renderer, {});
    renderer.finish({0, 0, 0, 1});
    glFinish();
}

}  // namespace bench
