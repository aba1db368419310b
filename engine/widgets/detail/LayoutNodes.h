#pragma once

#include "engine/widgets/detail/LayoutBudget.h"
#include "engine/widgets/detail/LayoutEntry.h"

namespace engine {

class Node;

/// Makes a node of the entry's type from the keys of that type, "size" included. A particle system is
/// counted in the budget before it is made, and the files of particle systems and bitmap fonts are
/// measured before they are read. Throws LayoutError.
Node* makeLayoutNode(const LayoutEntry& entry, LayoutBudget& budget);

}  // namespace engine
