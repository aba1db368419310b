/*
 * Compares the packaged files with the expected digests and sizes, and logs the first one that
 * differs. A check runs through the digests first and then the sizes, whose table is loaded on
 * first need and kept for later checks. The outcome is left in two atomic flags, so that other
 * threads can poll a check that runs on a worker.
 */
#include "Classes/scenes/CheckFile.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "Classes/state/CryptoUtils.h"
#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"

using namespace engine;

std::vector<CheckFile::FileSize> CheckFile::_fileList;
std::vector<CheckFile::FileDigest> CheckFile::_md5List;

namespace {

/// Written by the baker: a path, a tab and a size on each line.
constexpr const char* kSizeTable = "res/files.tsv";
/// What the asset root is called at the start of the checked paths.
constexpr std::string_view kRootName = "res/";

/// The file that was read, or where a missing one was looked for.
std::string packagedPath(std::string_view path) {
    // If the search finds nothing, the log should still name a full place: "res/a.png" loses its
    // "res/" and is appended to the asset root.
    if (std::string found = files().find(path); !found.empty()) return found;
    if (path.starts_with(kRootName)) path.remove_prefix(kRootName.size());
    return files().assetRoot().append(path);
}

// Returns false in every case, so callers can log and fail in one expression.
bool reject(const std::string& path, const char* reason) {
    log("The packaged file {} {}.", packagedPath(path), reason);
    return false;
}

bool loadSizeTable() {
    std::istringstream lines(files().read(kSizeTable).value_or(""));
    std::vector<CheckFile::FileSize> rows;
    // Skipping white space first takes the line break left after the previous size, and ends the
    // loop at the end of the text. Reading up to the tab allows spaces within a path.
    for (CheckFile::FileSize row; std::getline(lines >> std::ws, row.path, '\t');) {
        // Fails on a size that is missing, not a number or too large for 32 bits.
        if (!(lines >> row.size)) return reject(kSizeTable, "is damaged");
        rows.push_back(row);
    }
    if (rows.empty()) return reject(kSizeTable, "is missing or empty");
    // Replaced only after the whole table was read, so a damaged one leaves the list empty for the
    // next attempt.
    CheckFile::_fileList = std::move(rows);
    return true;
}

}  // namespace

bool CheckFile::check() {
    _bFinished = false;
    _bSuccess = false;
    _bSuccess = checkFileMD5() && checkFileSize();
    // Set after the result: a thread that sees the check finished must not read a success flag
    // that is still at its reset value.
    _bFinished = true;
    return _bSuccess;
}

bool CheckFile::checkFileMD5() {
    // all_of stops at the first failure and is true for an empty list.
    return std::ranges::all_of(_md5List, [](const FileDigest& row) {
        const auto bytes = files().read(row.path);
        if (!bytes) return reject(row.path, "is missing");
        return CryptoUtils::GetMD5(*bytes) == row.digest || reject(row.path, "has the wrong content");
    });
}

bool CheckFile::checkFileSize() {
    if (_fileList.empty() && !loadSizeTable()) return false;
    return std::ranges::all_of(_fileList, [](const FileSize& row) {
        const std::int64_t size = files().size(row.path);
        // A negative size stands for a missing file, which only affects the reason in the log.
        return size == row.size || reject(row.path, size < 0 ? "is missing" : "has the wrong size");
    });
}

void CheckFile::checkAsync(Callback done) {
    tasks().run(TaskPool::Lane::General, check, std::move(done));
}
