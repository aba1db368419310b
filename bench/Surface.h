#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace bench {

/// Launches the game and gives it an unseen window of the design size to draw into, the first time.
void openSurface();
engine::Viewport viewport();
/// Returns when the last pixel is drawn.
void drawFrame(engine::Node& root, engine::Renderer& renderer);

}  // namespace bench
