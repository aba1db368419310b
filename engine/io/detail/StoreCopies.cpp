#include "engine/io/detail/StoreCopies.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/io/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// What SQLite keeps beside a store, and what a kept copy keeps beside itself.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
constexpr std::string_view kCopyMark = ".damaged-";

/// The bytes of a regular file, or nothing for one that is absent or is anything else: reading a FIFO
/// would wait for ever.
std::optional<std::string> bytesOf(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(fs::status(path, error))) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    std::string bytes(error ? 0 : size, '\0');
    if (error || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

/// The sizes first, so that no file of another size is read.
bool sameFile(const fs::path& one, const fs::path& other) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(one, error);
    if (error || fs::file_size(other, error) != size || error) return false;
    const std::optional<std::string> bytes = bytesOf(one);
    return bytes && bytes == bytesOf(other);
}

/// A file beside the store and its namesake beside the copy are both absent, or alike.
bool sameCompanion(const fs::path& store, const fs::path& copy) {
    std::error_code error;
    const bool inStore = fs::exists(fs::symlink_status(store, error));
    const bool inCopy = fs::exists(fs::symlink_status(copy, error));
    return inStore == inCopy && (!inStore || sameFile(store, copy));
}

}  // namespace

std::string sameCopyKept(const std::string& path) {
    const fs::path store(path);
    const std::string front = store.stem().string() + std::string(kCopyMark);
    const std::string extension = store.extension().string();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(front) || !name.ends_with(extension) || !sameFile(store, entry.path()))
            continue;
        bool same = true;
        for (const char* companion : kCompanions) {
            same = same && sameCompanion(path + companion, entry.path().string() + companion);
        }
        if (same) return entry.path().string();
    }
    return {};
}

}  // namespace engine
