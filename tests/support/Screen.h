#pragma once

#include "engine/render/Image.h"
#include "tests/support/RunningScene.h"

namespace test {

/// Puts the baked assets on the search paths and gives the process an empty writable directory.
void useAssets();
/// The same, and loads every sprite sheet.
void loadAllSheets();

/// The running scene, drawn off the screen at one pixel a point.
engine::Image snapshot();
/// The pixel of a snapshot at a point of design coordinates.
engine::Color colorAt(const engine::Image& snapshot, engine::Vec2 point);

}  // namespace test
