#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a tree that the director can run. It is as large as the visible area.
class Scene : public Node {
public:
    Scene();
    static Scene* create() { return make<Scene>(); }
};

}  // namespace engine
