#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

/// The textures of picture files, by path. Main thread only.
class TextureCache {
public:
    /// The cached texture, else the file's. Null when the file is missing or malformed, which is reported
    /// (only logged for a file of the writable directory).
    Texture* load(const std::string& path);
    /// Decodes on a worker. `done` runs on the main thread, never inside this call, with null on failure.
    void loadAsync(const std::string& path, std::function<void(Texture*)> done);
    /// Null unless it is cached.
    Texture* find(const std::string& path) const;

    /// Whoever still holds the texture keeps it. An absent one is harmless.
    void remove(const std::string& path);
    void remove(const Texture* texture);
    void clear() { textures_.clear(); }

private:
    Texture* adopt(const std::string& path, const std::string& fullPath, std::optional<Image> image);

    std::unordered_map<std::string, Ptr<Texture>> textures_;
};

/// Never destroyed.
TextureCache& textures();

}  // namespace engine
