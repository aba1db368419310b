#pragma once

#include <GLES2/gl2.h>

namespace engine::gl {

enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };

/// Tells the drawing contexts of a run apart; 0 while there is none. A handle made under another id is
/// dead and must be neither used nor deleted.
int contextId();
void onContextCreated();
void onContextDestroyed();

inline bool isCurrent(int id) {
    return id != 0 && id == contextId();
}

}  // namespace engine::gl
