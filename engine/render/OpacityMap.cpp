/*
 * Reduces a picture to a grid of flags, one for each cell of 8 by 8 pixels, and finds opaque
 * rectangles from the flags alone. `opaqueCore` starts from the cell under the middle of the area,
 * `grown` widens it by whole rows and columns, and the result is trimmed for filtering and cut to
 * the area.
 */
#include "engine/render/OpacityMap.h"

#include <algorithm>

#include "engine/render/detail/Quads.h"

namespace engine {
namespace {

constexpr int kCell = 8;
/// How far linear filtering reaches, in pixels.
constexpr float kFilterReach = 1;

// The first pixel of column 1, row 2 in a picture 32 wide is (2 * 32 + 1) * 8 = 520, which is x 8,
// y 16.
bool isCellOpaque(const Image& image, int column, int row) {
    const Color* line = &image.pixels[(row * image.width + column) * kCell];
    for (int y = 0; y < kCell; ++y, line += image.width) {
        std::uint8_t alpha = 255;
        for (int x = 0; x < kCell; ++x) alpha &= line[x].a;
        if (alpha != 255) return false;
    }
    return true;
}

// Pixels outside the picture fall to the nearest border cell, and 20 gives cell 2. `count` must be
// at least 1, which the check for an empty grid ensures.
int cellAt(float pixel, int count) {
    return static_cast<int>(std::clamp(pixel / kCell, 0.0f, static_cast<float>(count - 1)));
}

}  // namespace

// The division drops a partial cell at the right and bottom: a width of 100 gives 12 cells, and
// the last 4 pixels never count as opaque.
OpacityMap::OpacityMap(const Image& image) : columns_(image.width / kCell), rows_(image.height / kCell) {
    opaque_.reserve(columns_ * rows_);
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) opaque_.push_back(isCellOpaque(image, column, row));
    }
}

Rect OpacityMap::opaqueCore(const Rect& area) const {
    if (opaque_.empty() || area.size().isEmpty()) return {};
    const int column = cellAt(area.center().x, columns_);
    const int row = cellAt(area.center().y, rows_);
    const Block middle{column, row, column, row};
    if (!isOpaque(middle)) return {};

    // The limit reaches a pixel beyond the area to make up for the inset below. For x from 8 to 16
    // it spans cells 0 to 2, pixels 0 to 24, and the inset leaves 1 to 23, which covers the area.
    // Without the reach the result would start at 9.
    const Block core = grown(
        middle, {cellAt(area.x - kFilterReach, columns_), cellAt(area.y - kFilterReach, rows_),
                 cellAt(area.maxX() + kFilterReach, columns_), cellAt(area.maxY() + kFilterReach, rows_)});
    const Rect pixels(core.left * kCell, core.top * kCell, (core.right - core.left + 1) * kCell,
                      (core.bottom - core.top + 1) * kCell);
    return overlap(inset(pixels, kFilterReach), area);
}

bool OpacityMap::isOpaque(const Block& block) const {
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column) {
            if (!opaque_[row * columns_ + column]) return false;
        }
    }
    return true;
}

/// Moves the four sides out by turns, each until it meets the limit or a cell that is not opaque.
OpacityMap::Block OpacityMap::grown(Block core, const Block& limit) const {
    auto& [left, top, right, bottom] = core;
    // Each test uses the sides as already moved in this turn, so the block stays opaque
    // throughout, corners included. A turn that moves no side ends the loop.
    for (bool grew = true; grew;) {
        const int before = right - left + bottom - top;
        if (left > limit.left && isOpaque({left - 1, top, left - 1, bottom})) --left;
        if (right < limit.right && isOpaque({right + 1, top, right + 1, bottom})) ++right;
        if (top > limit.top && isOpaque({left, top - 1, right, top - 1})) --top;
        if (bottom < limit.bottom && isOpaque({left, bottom + 1, right, bottom + 1})) ++bottom;
        grew = right - left + bottom - top > before;
    }
    return core;
}

}  // namespace engine
