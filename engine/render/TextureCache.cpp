#include "engine/render/TextureCache.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

/// One key for every spelling of a file's path.
std::string keyOf(const std::string& path) {
    std::string fullPath = files().find(path);
    return fullPath.empty() ? path : fullPath;
}

}  // namespace

Texture* TextureCache::load(const std::string& path) {
    const std::string key = keyOf(path);
    const auto found = textures_.find(key);
    return found != textures_.end() ? found->second.get() : adopt(path, key, Image::load(key));
}

void TextureCache::loadAsync(const std::string& path, std::function<void(Texture*)> done) {
    const std::string key = keyOf(path);
    const Ptr<Texture> cached = find(key);
    const auto image = std::make_shared<std::optional<Image>>();
    const auto decode = [image, key, needed = !cached] {
        if (needed) *image = Image::load(key);
    };
    tasks().run(TaskPool::Lane::Parallel, decode, [=, this, done = std::move(done)] {
        Texture* texture = cached ? cached.get() : find(key);
        notify(done, texture ? texture : adopt(path, key, std::move(*image)));
    });
}

Texture* TextureCache::find(const std::string& path) const {
    const auto found = textures_.find(keyOf(path));
    return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::remove(const std::string& path) {
    remove(find(path));
}

void TextureCache::remove(const Texture* texture) {
    std::erase_if(textures_, [&](const auto& entry) {
        if (entry.second != texture) return false;
        entry.second->keepForTick();
        return true;
    });
}

Texture* TextureCache::adopt(const std::string& path, const std::string& fullPath,
                             std::optional<Image> image) {
    if (image) return textures_[fullPath] = make<Texture>(std::move(*image), fullPath);
    if (path.starts_with('/') && path.starts_with(files().writableDirectory())) {
        log("Cannot read the picture {}", path);
    } else {
        reportMissing("picture", path);
    }
    return nullptr;
}

TextureCache& textures() {
    static auto* cache = new TextureCache;
    return *cache;
}

}  // namespace engine
