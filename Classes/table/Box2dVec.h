#pragma once

#include <box2d/b2_math.h>

#include "engine/core/Geometry.h"

// The same vector in the physics library's type and in the engine's. The unit does not change.
inline b2Vec2 toBox2d(engine::Vec2 vector) {
    return {vector.x, vector.y};
}

inline engine::Vec2 fromBox2d(const b2Vec2& vector) {
    return {vector.x, vector.y};
}
