/*
 * Maps each picture file to one shared texture. Both ways of loading turn the path into a key,
 * look it up, decode on a miss and hand the result to adopt(), which stores the texture or reports
 * the failure. Only decoding leaves the main thread: it is static and gets its limit by value, so
 * the maps need no lock.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

/// One key for every spelling of a file's path.
std::string keyOf(const std::string& path) {
    // A file that is not found keeps its path as given, which then fails at reading.
    std::string fullPath = files().find(path);
    return fullPath.empty() ? path : fullPath;
}

}  // namespace

Texture* TextureCache::load(const std::string& path) {
    const std::string key = keyOf(path);
    const auto found = textures_.find(key);
    return found != textures_.end() ? found->second.get() : adopt(path, key, decode(key, maxSideOf(key)));
}

// A cached picture still goes through the task pool, with no decoding to do, so that `done` is
// never called from here.
void TextureCache::loadAsync(const std::string& path, std::function<void(Texture*)> done) {
    const std::string key = keyOf(path);
    // Holding a Ptr keeps the texture alive until `done`, even if it is removed from the cache
    // meanwhile.
    const Ptr<Texture> cached = find(key);
    const auto decoded = std::make_shared<Decoded>();
    const auto work = [decoded, key, maxSide = maxSideOf(key), needed = !cached] {
        if (needed) *decoded = decode(key, maxSide);
    };
    tasks().run(TaskPool::Lane::Pictures, work, [=, this, done = std::move(done)] {
        // Another load of the same file may have finished first; its texture is then shared and
        // these pixels are dropped.
        Texture* texture = cached ? cached.get() : find(key);
        notify(done, texture ? texture : adopt(path, key, std::move(*decoded)));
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
        // This comes before the erasure, while the cache's own reference still holds the texture.
        entry.second->keepForTick();
        return true;
    });
}

// Cached textures are not measured again, and a decode already queued keeps the limit it was
// given.
void TextureCache::limitSides(std::string_view directory, int maxSide) {
    // With its slash, so that "cue/4/" leaves "cue/40/" alone.
    std::string prefix(directory);
    if (!prefix.ends_with('/')) prefix += '/';
    const auto known = std::ranges::find(limits_, prefix, &std::pair<std::string, int>::first);
    if (known != limits_.end()) {
        known->second = maxSide;
    } else {
        limits_.emplace_back(std::move(prefix), maxSide);
    }
}

TextureCache::Decoded TextureCache::decode(const std::string& fullPath, int maxSide) {
    const std::optional<std::string> bytes = files().read(fullPath);
    // Both members stay empty here, which is how adopt() tells an unreadable file from a refused
    // one.
    if (!bytes) return {};
    Decoded decoded;
    decoded.image = Image::decode(*bytes, maxSide, &decoded.refusal);
    return decoded;
}

int TextureCache::maxSideOf(const std::string& fullPath) const {
    int maxSide = Image::kMaxSide;
    for (const auto& [directory, side] : limits_) {
        // Limits of 2048 on "/a/" and 512 on "/a/b/" give 512 for "/a/b/c.png". None can raise the
        // side above Image::kMaxSide.
        if (fullPath.starts_with(directory)) maxSide = std::min(maxSide, side);
    }
    return maxSide;
}

bool TextureCache::comesFromOutside(const std::string& path, const std::string& fullPath) const {
    const auto holds = [&](const auto& limit) { return fullPath.starts_with(limit.first); };
    return (path.starts_with('/') && path.starts_with(files().writableDirectory())) ||
           std::ranges::any_of(limits_, holds);
}

Texture* TextureCache::adopt(const std::string& path, const std::string& fullPath, Decoded decoded) {
    // A failure is not stored, so the next load tries the file again.
    if (decoded.image) return textures_[fullPath] = make<Texture>(std::move(*decoded.image), fullPath);
    if (!comesFromOutside(path, fullPath)) {
        reportMissing("picture", path);
    } else if (decoded.refusal.empty()) {
        log("Cannot read the picture {}", path);
    } else {
        log("Refused the picture {}: {}", fullPath, decoded.refusal);
    }
    return nullptr;
}

TextureCache& textures() {
    // Left alive at exit, so no texture is destroyed after something it depends on.
    static auto* cache = new TextureCache;
    return *cache;
}

}  // namespace engine
