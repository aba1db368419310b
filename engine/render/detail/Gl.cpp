/*
 * Takes ids from a counter that a loss leaves alone, so each new context differs from the last.
 */
#include "engine/render/detail/Gl.h"

namespace engine::gl {
namespace {

int currentId = 0;
int lastId = 0;

}  // namespace

int contextId() {
    return currentId;
}
void onContextCreated() {
    currentId = ++lastId;
}
void onContextDestroyed() {
    currentId = 0;
}

}  // namespace engine::gl
