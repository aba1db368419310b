#pragma once

#include "engine/input/EventHub.h"
#include "engine/scene/Director.h"
#include "tests/support/Ticks.h"

namespace test {

/// Makes the scene, or a new empty one, the running scene.
inline engine::Scene* showScene(engine::Scene* scene = engine::Scene::create()) {
    engine::director().replaceScene(scene);
    runTicks();
    return scene;
}

/// Adds a new node of that type to the parent.
template <class T = engine::Node>
T* addNew(engine::Node* parent, int zOrder = 0) {
    T* node = engine::make<T>();
    parent->addChild(node, zOrder);
    return node;
}

inline void tapAt(engine::Vec2 point) {
    engine::events().touchDown(point);
    engine::events().touchUp(point);
}

}  // namespace test
