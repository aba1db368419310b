#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/ui/TargetScene.h"

/// A sheet or a large picture, and the screens that need it.
struct LoadTextureInfo {
    enum class Kind { Sheet = 0, Image = 1 };

    std::string name;  ///< The asset path without its extension.
    Kind kind = Kind::Sheet;
    std::array<bool, 4> neededFor{};  ///< By TargetScene.
    bool sync = false;                ///< Loads on the main thread, so that it is there at once.
    bool done = false;                ///< The load or unload of the current switch has ended.
    bool ok = false;                  ///< It is loaded.

    std::string textureFile() const { return name + ".png"; }
    /// The frame list of a sheet, the picture of an image.
    std::string mainFile() const { return kind == Kind::Sheet ? name + ".plist" : textureFile(); }
};

/// Keeps only the textures of the next screen in memory. Each row of its table reports the end of its load
/// or unload by "CE_TEXTURE_LOADED", whose payload is a `const LoadTextureInfo*`.
class LoadTexture {
public:
    static std::vector<LoadTextureInfo> _textureList;

    /// Returns before the asynchronous rows are done. An unknown target changes nothing.
    static void loadTexture(TargetScene target);
    static bool isAllTextureLoaded();
    /// Whether the row is loaded or unloaded as the target wants it.
    static bool isTextureOK(const LoadTextureInfo& row, TargetScene target);

private:
    static void _loadTexture(LoadTextureInfo& row);
    static void _removeTexture(LoadTextureInfo& row);
};
