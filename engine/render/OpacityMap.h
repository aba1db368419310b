#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

/// Remembers, in coarse cells, where a picture is fully opaque. Rectangles are pixels from its top left.
class OpacityMap {
public:
    /// Knows of nothing opaque.
    OpacityMap() = default;
    explicit OpacityMap(const Image& image);

    /// A large opaque rectangle around the middle of `area` and within it; empty when the middle is not
    /// opaque. Filtering brings nothing into it from the pixels around.
    Rect opaqueCore(const Rect& area) const;

private:
    /// Of cells, both ends included.
    struct Block {
        int left, top, right, bottom;
    };

    bool isOpaque(const Block& block) const;
    Block grown(Block core, const Block& limit) const;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<bool> opaque_;
};

}  // namespace engine
