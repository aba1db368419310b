/*
 * Keeps computed results as files named by their key. A lookup renews the time stamp of the entry
 * it finds, and pruning deletes entries whose stamp is too old, so results in regular use survive.
 */
#include "tools/bake/Cache.h"

#include <glib.h>

#include "tools/bake/Files.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::days kKeepFor{14};

Path cacheFolder() {
    if (const char* chosen = g_getenv("VOROZIZ_BAKE_CACHE")) return chosen;
    return Path(g_get_user_cache_dir()) / "voroziz-bake";
}

constexpr std::string_view kExtension = ".baked";

}  // namespace

std::string cached(const std::string& key, const std::function<std::string()>& make) {
    const Path entry = (cacheFolder() / key).concat(kExtension);
    std::error_code failure;
    // On an error file_size returns the largest possible value, so the size alone would pass for a
    // hit. An empty file counts as a miss and is made again.
    if (fs::file_size(entry, failure) > 0 && !failure) {
        fs::last_write_time(entry, fs::file_time_type::clock::now(), failure);
        return readFile(entry);
    }
    std::string bytes = make();
    try {
        writeFile(entry, bytes);
    } catch (const std::exception&) {
        // The next bake does the work again.
    }
    return bytes;
}

void pruneCache() {
    const auto limit = fs::file_time_type::clock::now() - kKeepFor;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(cacheFolder(), ignored)) {
        if (entry.path().extension() == kExtension && entry.last_write_time(ignored) < limit) {
            fs::remove(entry, ignored);
        }
    }
}

}  // namespace bake
