#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// The finger, or the mouse with its button down. Points are design coordinates.
struct Touch {
    Vec2 start;
    Vec2 previous;
    Vec2 location;

    Vec2 delta() const { return location - previous; }
};

enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

}  // namespace engine
