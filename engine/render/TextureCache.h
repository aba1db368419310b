#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// The textures of picture files, by path. Main thread only.
class TextureCache {
public:
    /// The cached texture, else the file's. Null when the file is missing or malformed, which is reported
    /// (only logged for a file of the writable directory or under a limit).
    Texture* load(const std::string& path);
    /// Decodes on a worker. `done` runs on the main thread, never inside this call, with null on failure.
    void loadAsync(const std::string& path, std::function<void(Texture*)> done);
    /// Null unless it is cached.
    Texture* find(const std::string& path) const;

    /// Pictures in the absolute directory, or below it, come from outside the package. A file there is
    /// decoded only when its header declares at most `maxSide` pixels a side; otherwise it is refused before
    /// any pixel is decoded. The log says why a file there is refused, whatever the reason. A directory's new
    /// limit replaces its old one; where limits overlap, the smallest holds.
    void limitSides(std::string_view directory, int maxSide);

    /// Whoever still holds the texture keeps it. An absent one is harmless.
    void remove(const std::string& path);
    void remove(const Texture* texture);
    void clear() { textures_.clear(); }

private:
    /// A file's pixels, or why there are none.
    struct Decoded {
        std::optional<Image> image;
        std::string refusal;  ///< Empty when there is an image, or when the file cannot be read.
    };

    static Decoded decode(const std::string& fullPath, int maxSide);
    int maxSideOf(const std::string& fullPath) const;
    /// Whether the file is in the writable directory or under a limit, where a bad one is no missing asset.
    bool comesFromOutside(const std::string& path, const std::string& fullPath) const;
    Texture* adopt(const std::string& path, const std::string& fullPath, Decoded decoded);

    std::unordered_map<std::string, Ptr<Texture>> textures_;
    /// Directories, each with its longest side.
    std::vector<std::pair<std::string, int>> limits_;
};

/// Never destroyed.
TextureCache& textures();

}  // namespace engine
