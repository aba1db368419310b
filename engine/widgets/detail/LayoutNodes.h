#pragma once

#include "engine/widgets/detail/LayoutEntry.h"

namespace engine {

class Node;

/// Makes a node of the entry's type from the keys of that type, "size" included. Throws LayoutError.
Node* makeLayoutNode(const LayoutEntry& entry);

}  // namespace engine
