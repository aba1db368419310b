#include "engine/io/detail/StoreCopies.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/io/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// What SQLite keeps beside a store, and what a kept copy keeps beside itself.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
constexpr std::string_view kCopyMark = ".damaged-";

/// The file's bytes are compared a block at a time, so that a store of any size costs no more memory.
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

/// Whether the path holds a regular file: reading a FIFO would wait for ever.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(fs::status(path, error));
}

/// The sizes first, so that no file of another size is read.
bool sameFile(const fs::path& one, const fs::path& other) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(one, error);
    if (error || fs::file_size(other, error) != size || error) return false;
    if (!isRegularFile(one) || !isRegularFile(other)) return false;
    std::ifstream first(one, std::ios::binary);
    std::ifstream second(other, std::ios::binary);
    std::vector<char> firstBlock(kBlockBytes);
    std::vector<char> secondBlock(kBlockBytes);
    for (std::uintmax_t left = size; left > 0;) {
        const auto block = static_cast<std::streamsize>(std::min<std::uintmax_t>(left, kBlockBytes));
        if (!first.read(firstBlock.data(), block) || !second.read(secondBlock.data(), block) ||
            !std::equal(firstBlock.begin(), firstBlock.begin() + block, secondBlock.begin())) {
            return false;
        }
        left -= static_cast<std::uintmax_t>(block);
    }
    return true;
}

/// The copies kept beside the store, by their names, that are regular files.
std::vector<fs::path> keptCopies(const std::string& path) {
    const fs::path store(path);
    const std::string front = store.stem().string() + std::string(kCopyMark);
    const std::string extension = store.extension().string();
    std::vector<fs::path> copies;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(front) && name.ends_with(extension) && isRegularFile(entry.path()))
            copies.push_back(entry.path());
    }
    return copies;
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
    for (const fs::path& copy : keptCopies(path)) {
        if (!sameFile(path, copy)) continue;
        bool same = true;
        for (const char* companion : kCompanions) {
            same = same && sameCompanion(path + companion, copy.string() + companion);
        }
        if (same) return copy.string();
    }
    return {};
}

std::string copyHoldingRecords(const std::string& path, const std::vector<StoreRecord>& records) {
    if (records.empty()) return {};
    for (const fs::path& copy : keptCopies(path)) {
        if (holdsRecords(copy.string(), records)) return copy.string();
    }
    return {};
}

}  // namespace engine
