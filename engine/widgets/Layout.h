#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

/// Builds the node tree of a layout file (see docs/ASSETS.md). A missing or malformed file is reported
/// and gives null.
Node* loadLayout(const std::string& path);

/// The most that a layout from outside may hold, over its whole tree. Particles are the most that live at
/// once, the "count" of each system's file.
struct LayoutLimits {
    int nodes;
    int particleSystems;
    int particlesPerSystem;
    int particles;
    /// The largest files, in bytes, of the layout itself, of a particle system and of a bitmap font.
    std::int64_t layoutBytes;
    std::int64_t particleFileBytes;
    std::int64_t fontFileBytes;
    /// Particle sizes (start and end, and their variances) are held to this many points, and emission to
    /// this many particles a second.
    float particleSize;
    float particleRate;
};

/// The same for a layout from outside. One that holds more than the limits allow is refused, and the log
/// says why: nodes and systems are counted as the file is read, particles as each system's file is, and
/// every file is measured before it is read. Particle sizes and rates beyond the limits are held to them.
Node* loadLayout(const std::string& path, const LayoutLimits& limits);

/// The same, but a failure gives an empty node, whose `child` lookups answer with blanks.
Node* loadLayoutOrBlank(const std::string& path);

/// Starts the looping timeline of a tree that `loadLayout` built, from its beginning. A tree without one
/// stays still.
void playTimeline(Node* root);

}  // namespace engine
