#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

/// Draws guide lines and circles from pictures that it reuses, so that a redraw allocates nothing.
class LineNode : public engine::Node {
public:
    static LineNode* create();

    /// Nothing for a line under a pixel long.
    void drawLine(engine::Vec2 from, engine::Vec2 to, float width, int z);
    void drawCircle(engine::Vec2 centre, float radius, engine::Color color, int z);
    void clear();

private:
    engine::Sprite* addLine();
    engine::Sprite* addCircle();
    static void modifyLine(engine::Sprite* line, engine::Vec2 from, engine::Vec2 to, float width, int z);

    std::vector<engine::Sprite*> lines_;
    std::vector<engine::Sprite*> circles_;
};
