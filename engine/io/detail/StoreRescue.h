#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A key and its value, as the store keeps them.
struct StoreRecord {
    std::string key;
    std::string value;
};

/// Renames the store file, and any journal beside it, to `<stem>.damaged-YYYYMMDD-HHMMSS<ext>` in the
/// same folder, at that moment in UTC, with "-2", "-3"... before the extension when that name is taken.
/// The journal goes with it, so that it is never rolled into a new file of the old name. The new path,
/// or "" when the file could not be moved.
std::string moveAside(const std::string& path, std::int64_t wallSeconds);

/// Every record that can still be read from a damaged store, which is opened read only and ignores any
/// journal beside it. Its keys are gathered by several routes, forwards and backwards through the table and
/// through the key's index, and each value is then read on its own, so a damaged or missing page loses only
/// what lies on it, also in a file shorter than its header says.
std::vector<StoreRecord> readWhatRemains(const std::string& path);

}  // namespace engine
