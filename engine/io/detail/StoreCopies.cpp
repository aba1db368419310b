#include "engine/io/detail/StoreCopies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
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

/// Fills the block from the file, from where it is.
bool readBlock(int descriptor, std::vector<char>& block, std::size_t length, off_t offset) {
    for (std::size_t done = 0; done < length;) {
        const ssize_t got =
            pread(descriptor, block.data() + done, length - done, offset + static_cast<off_t>(done));
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

/// The same bytes in a kept copy as in one of the store's files, which may be a link to a file. The sizes
/// first, so that no file of another size is read.
bool sameFile(const fs::path& store, const fs::path& copy) {
    // A kept copy may not be a link, which may lead to the store, whose bytes are about to change.
    int error = 0;
    const int one = openRegularFile(store, error);
    const int other = one < 0 ? -1 : openRegularFile(copy, error, false);
    struct stat first {};
    struct stat second {};
    bool same = other >= 0 && fstat(one, &first) == 0 && fstat(other, &second) == 0 &&
                first.st_size == second.st_size;
    std::vector<char> firstBlock(kBlockBytes);
    std::vector<char> secondBlock(kBlockBytes);
    for (off_t offset = 0; same && offset < first.st_size; offset += static_cast<off_t>(kBlockBytes)) {
        const auto length = static_cast<std::size_t>(std::min<off_t>(first.st_size - offset, kBlockBytes));
        same = readBlock(one, firstBlock, length, offset) && readBlock(other, secondBlock, length, offset) &&
               std::equal(firstBlock.begin(), firstBlock.begin() + static_cast<std::ptrdiff_t>(length),
                          secondBlock.begin());
    }
    if (one >= 0) close(one);
    if (other >= 0) close(other);
    return same;
}

/// Whether the name holds a file of its own: not a link, nor the store's own file under a second name,
/// which the store's writes would change.
bool isCopyOf(const fs::path& name, const fs::path& store) {
    std::error_code error;
    return fs::symlink_status(name, error).type() == fs::file_type::regular &&
           !fs::equivalent(name, store, error) && !error;
}

/// The copies kept beside the store, by their names, that are files of their own.
std::vector<fs::path> keptCopies(const std::string& path) {
    const fs::path store(path);
    const std::string front = store.stem().string() + std::string(kCopyMark);
    const std::string extension = store.extension().string();
    std::vector<fs::path> copies;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(front) && name.ends_with(extension) && isCopyOf(entry.path(), store))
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
