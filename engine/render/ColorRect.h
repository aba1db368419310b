#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A rectangle filled with the node's colour and opacity. Its anchor starts at (0, 0).
class ColorRect : public Node {
public:
    /// The colour's alpha becomes the opacity.
    static ColorRect* create(Color color, Size size);

protected:
    void draw(Renderer& renderer, const Transform& toScreen) override;
};

}  // namespace engine
