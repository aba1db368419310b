/*
 * Settles the shown size at construction; the whole-texture form given no texture ends up with an
 * empty rectangle and size.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, Size size)
    : texture_(texture), rect_(rect), size_(size.isEmpty() ? rect.size() : size) {}

SpriteFrame::SpriteFrame(Texture* texture) : SpriteFrame(texture, {{}, texture ? texture->size() : Size{}}) {}

}  // namespace engine
