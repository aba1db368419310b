#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

/// Builds the node tree of a layout file (see docs/ASSETS.md). A missing or malformed file is reported
/// and gives null.
Node* loadLayout(const std::string& path);

/// The same, but a failure gives an empty node, whose `child` lookups answer with blanks.
Node* loadLayoutOrBlank(const std::string& path);

/// Starts the looping timeline of a tree that `loadLayout` built, from its beginning. A tree without one
/// stays still.
void playTimeline(Node* root);

}  // namespace engine
