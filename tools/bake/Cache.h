#pragma once

#include <functional>
#include <string>

namespace bake {

/// Remembers the result of slow work under a fingerprint of everything that went into it, so that all of a
/// user's build trees share it. The store is $VOROZIZ_BAKE_CACHE, else voroziz-bake/ in the user's cache
/// folder. A store that cannot be written only makes baking slower. Thread-safe.
std::string cached(const std::string& key, const std::function<std::string()>& make);

/// Drops the results that no bake has asked for lately.
void pruneCache();

}  // namespace bake
