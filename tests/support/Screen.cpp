#include "tests/support/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Display.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Ticks.h"

namespace test {

void useAssets() {
    static const ScratchDirectory data;
    engine::files().setWritableDirectory(data.path());
    engine::files().addSearchPath("res");
}

void loadAllSheets() {
    useAssets();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::files().assetRoot())) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == ".plist" && file.parent_path().filename() == "plist") {
            engine::frames().addSheet("plist/" + file.filename().string());
        }
    }
}

engine::Scene* showScene(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    engine::director().replaceScene(scene);
    runTicks();
    return scene;
}

engine::Image snapshot() {
    return engine::display().snapshot().value();
}

engine::Color colorAt(const engine::Image& snapshot, engine::Vec2 point) {
    return snapshot.at(static_cast<int>(point.x), snapshot.height - 1 - static_cast<int>(point.y));
}

void saveScreenshot(const std::string& fullPath, float pixelsPerPoint) {
    EXPECT_TRUE(engine::display().snapshot(pixelsPerPoint).value().savePng(fullPath));
}

}  // namespace test
