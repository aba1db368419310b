/*
 * Makes and draws a plain filled rectangle: create stores colour, opacity and size on the node,
 * and draw passes its size and displayed tint to the renderer.
 */
#include "engine/render/ColorRect.h"

#include "engine/render/Renderer.h"

namespace engine {

ColorRect* ColorRect::create(Color color, Size size) {
    auto* rect = make<ColorRect>();
    rect->setColor(color);
    rect->setOpacity(color.a);
    rect->setSize(size);
    return rect;
}

void ColorRect::draw(Renderer& renderer, const Transform& toScreen) {
    renderer.drawRect({}, toScreen, {{}, size()}, {}, displayedTint());
}

}  // namespace engine
