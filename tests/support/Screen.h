#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

namespace test {

/// Puts the baked assets on the search paths and gives the process an empty writable directory.
void useAssets();
/// The same, and loads every sprite sheet.
void loadAllSheets();

/// Makes the scene, or a new empty one, the running scene.
engine::Scene* showScene(engine::Scene* scene = nullptr);

/// The running scene, drawn off the screen at one pixel a point.
engine::Image snapshot();
/// The pixel of a snapshot at a point of design coordinates.
engine::Color colorAt(const engine::Image& snapshot, engine::Vec2 point);
/// Writes a snapshot as a PNG, to be looked at.
void saveScreenshot(const std::string& fullPath, float pixelsPerPoint = 1);

}  // namespace test
