#pragma once

#include <cstddef>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"

namespace engine {

class Renderer;

/// A label's text once it is laid out. It never changes: a new text gets a new block.
class TextBlock {
public:
    virtual ~TextBlock() = default;

    virtual Size size() const = 0;
    virtual int lineCount() const = 0;
    virtual float caretX(std::size_t byteOffset) const = 0;
    virtual void draw(Renderer& renderer, const Transform& toScreen, Color tint) = 0;
};

/// The share of the spare room that lies before the text, for either alignment.
template <class Alignment>
constexpr float leadingShare(Alignment alignment) {
    return static_cast<float>(alignment) / 2;
}

}  // namespace engine
