/*
 * Keeps sprite frames by name, read from JSON lists that cut a texture into frames. addSheet reads
 * a whole list before it stores anything, so one bad entry leaves the cache as it was. It also
 * notes the names under the list's path, and removeSheet goes by that note.
 */
#include "engine/render/FrameCache.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/render/detail/JsonValues.h"

namespace engine {
namespace {

SpriteFrame* readFrame(const rapidjson::Value& entry, Texture* texture) {
    const auto pixels = json::numbers<4>(entry, "rect");
    if (!pixels) return nullptr;
    const auto [x, y, width, height] = *pixels;
    const float density = texture->density();
    const auto size = json::numbers<2>(entry, "size").value_or(std::array<float, 2>{});
    // The rect is in pixels and is divided by the density: at density 2, 64 by 32 pixels become 32
    // by 16. The size is passed on undivided, as 0 by 0 when the list gives none.
    return make<SpriteFrame>(texture, Rect(Vec2(x, y) / density, Size(width, height) / density),
                             Size(size[0], size[1]));
}

}  // namespace

bool FrameCache::addSheet(const std::string& listPath, Texture* texture) {
    if (hasSheet(listPath)) return true;
    rapidjson::Document list;
    const rapidjson::Value* entries =
        json::readObject(listPath, list) ? json::member(list, "frames") : nullptr;
    if (!entries || !entries->IsObject()) {
        reportMissing("sheet", listPath);
        return false;
    }
    // A texture from the caller goes before the one that the list names.
    if (!texture) texture = textures().load(json::pathBeside(listPath, json::text(list, "texture")));
    if (!texture) return false;

    std::unordered_map<std::string, SpriteFrame*> read;
    for (const auto& entry : entries->GetObject()) {
        SpriteFrame* frame = readFrame(entry.value, texture);
        if (!frame) {
            reportMissing("sheet", listPath);
            return false;
        }
        // A name that occurs twice in the list keeps its last frame and is noted once.
        read[entry.name.GetString()] = frame;
    }
    std::vector<std::string>& names = sheets_[listPath];
    for (const auto& [name, frame] : read) {
        add(name, frame);
        names.push_back(name);
    }
    return true;
}

void FrameCache::removeSheet(const std::string& listPath) {
    const auto sheet = sheets_.extract(listPath);
    if (!sheet) return;
    // Erases by name alone, whichever sheet the frame now under that name came from.
    for (const std::string& name : sheet.mapped()) frames_.erase(name);
}

SpriteFrame* FrameCache::find(const std::string& name) const {
    const auto found = frames_.find(name);
    return found != frames_.end() ? found->second.get() : nullptr;
}

SpriteFrame* FrameCache::get(const std::string& name) const {
    SpriteFrame* frame = find(name);
    if (!frame) reportMissing("frame", name);
    return frame;
}

SpriteFrame* FrameCache::get(const std::string& name, ImageSource source) const {
    if (source == ImageSource::Frame) return get(name);
    Texture* texture = textures().load(name);
    // A new frame at each call, not stored in frames_, so find does not see it.
    return texture ? make<SpriteFrame>(texture) : nullptr;
}

void FrameCache::clear() {
    frames_.clear();
    sheets_.clear();
}

FrameCache& frames() {
    static auto* cache = new FrameCache;
    return *cache;
}

}  // namespace engine
