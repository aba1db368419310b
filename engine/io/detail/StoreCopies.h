#pragma once

#include <string>

namespace engine {

/// A copy of the damaged store that was kept before, in its folder, with the same bytes as the store and as
/// each journal beside it, so that the same damage is kept once however often it is found. Its path, or ""
/// when there is none.
std::string sameCopyKept(const std::string& path);

}  // namespace engine
