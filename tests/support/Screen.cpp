/*
 * Points the engine at the assets and a scratch writable directory, loads the sprite sheets found
 * under the asset root, and reads single pixels back from a drawn frame.
 */
#include "tests/support/Screen.h"

#include <filesystem>

#include "engine/app/Display.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "tests/support/ScratchDirectory.h"

namespace test {

void useAssets() {
    // Static, so every call in a process shares one directory, which goes when the process exits
    // normally.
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

engine::Image snapshot() {
    return engine::display().snapshot().value();
}

engine::Color colorAt(const engine::Image& snapshot, engine::Vec2 point) {
    // Image rows count down from the top while design y counts up: in a picture 720 high, y 0
    // reads row 719.
    return snapshot.at(static_cast<int>(point.x), snapshot.height - 1 - static_cast<int>(point.y));
}

}  // namespace test
