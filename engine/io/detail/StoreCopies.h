#pragma once

#include <string>
#include <vector>

#include "engine/io/detail/StoreRescue.h"

namespace engine {

/// A copy of the damaged store that was kept before, in its folder, with the same bytes as the store and as
/// each journal beside it, so that the same damage is kept once however often it is found. Its path, or ""
/// when there is none.
std::string sameCopyKept(const std::string& path);

/// A copy kept before, in the store's folder, that holds each of the records with the same bytes: the copy
/// that was kept for those damaged records by a run that ended before it could mend them. "" when there is
/// none.
std::string copyHoldingRecords(const std::string& path, const std::vector<StoreRecord>& records);

}  // namespace engine
