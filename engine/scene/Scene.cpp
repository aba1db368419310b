/*
 * Gives each new scene the director's visible size, read once during construction.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setSize(director().visibleSize());
}

}  // namespace engine
