#include "engine/io/detail/StoreRescue.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "engine/io/Files.h"
#include "engine/io/detail/StoreSql.h"
#include "engine/io/detail/StoreWholePages.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using sql::bytesOf;
using sql::bytesOfColumn;
using sql::Connection;
using sql::prepare;
using sql::Statement;
using sql::stepOnce;

/// The file's header, and in it the size of its pages.
constexpr std::size_t kHeaderBytes = 100;
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::uintmax_t kSmallestPage = 512;
constexpr std::uintmax_t kLargestPage = 65536;

/// What SQLite keeps beside a store while a change is under way.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
/// Beside the store, the copy of a damaged file while it is made.
constexpr std::string_view kCopySuffix = ".copy";

/// Each finds keys until it meets a damaged page: the table from either end, then the key's index from
/// either end. A table of another layout fails them all.
constexpr const char* kKeyRoutes[] = {
    "SELECT rowid, key FROM kv NOT INDEXED",
    "SELECT rowid, key FROM kv NOT INDEXED ORDER BY rowid DESC",
    "SELECT rowid, key FROM kv INDEXED BY sqlite_autoindex_kv_1 ORDER BY key",
    "SELECT rowid, key FROM kv INDEXED BY sqlite_autoindex_kv_1 ORDER BY key DESC",
};
/// A table without row numbers keeps its rows in its key's index: from either end of it, and each value is
/// then read by its key alone.
constexpr const char* kUnnumberedKeyRoutes[] = {"SELECT NULL, key FROM kv",
                                                "SELECT NULL, key FROM kv ORDER BY key DESC"};
constexpr const char* kUnnumbered =
    "SELECT count(*) FROM pragma_table_list('kv') WHERE schema = 'main' AND type = 'table' AND wr";

/// How a row's key is matched with the key read: first as the text that the game writes, then by its bytes
/// in any storage class, as another program may have written it. The text wins where both are held.
struct KeyMatch {
    /// By the row's number, which needs only the table's pages on the way to it, and then by the key,
    /// which needs the index's.
    const char* byRow;
    /// Through the table itself, whose rows hold their keys: an index that disagrees with it may name the
    /// row of another key.
    const char* byKey;
};
/// The key is bound as text to ?1 and as bytes to ?3. A key of bytes is matched by its bytes, any other by
/// its text, since a text's bytes are in the file's encoding, which may be UTF-16.
constexpr KeyMatch kKeyMatches[] = {
    {"SELECT value FROM kv WHERE rowid = ?2 AND key = ?1", "SELECT value FROM kv NOT INDEXED WHERE key = ?1"},
    {"SELECT value FROM kv WHERE rowid = ?2 AND "
     "CASE typeof(key) WHEN 'blob' THEN key = ?3 ELSE CAST(key AS TEXT) = ?1 END",
     "SELECT value FROM kv NOT INDEXED WHERE "
     "CASE typeof(key) WHEN 'blob' THEN key = ?3 ELSE CAST(key AS TEXT) = ?1 END"},
};

/// What the rescue may spend on a file, which may be made to make it work for ever (a view of endless rows,
/// say): this many rows from each route, far more than a game keeps, and this many thousand steps of SQLite's
/// machine in all, about a second.
constexpr int kMostRows = 10000;
constexpr int kStepsACheck = 1000;
constexpr int kMostChecks = 30000;

/// How long the rescue waits for another program that is rebuilding the index of the store's log.
constexpr int kLogWaitMilliseconds = 500;

/// Stops every statement once the rescue has spent its steps.
int spent(void* checks) {
    return --*static_cast<int*>(checks) < 0 ? 1 : 0;
}

bool isTaken(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path freeAsideName(const fs::path& path, std::int64_t wallSeconds) {
    const std::time_t seconds = wallSeconds;
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(seconds));
    const std::string front = path.stem().string() + ".damaged-" + stamp;
    fs::path aside = path.parent_path() / (front + path.extension().string());
    for (int copy = 2; isTaken(aside); ++copy) {
        aside = path.parent_path() / fmt::format("{}-{}{}", front, copy, path.extension().string());
    }
    return aside;
}

/// Byte for byte into a file that must not exist yet, and synced.
bool copyFile(const std::string& from, const std::string& to, int& error) {
    constexpr std::size_t kChunk = 1 << 16;
    const int source = openRegularFile(from, error);
    if (source < 0) return false;
    constexpr mode_t kMode = 0644;
    const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kMode);
    bool copied = target >= 0;
    std::vector<char> chunk(kChunk);
    while (copied) {
        const ssize_t got = read(source, chunk.data(), chunk.size());
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        for (ssize_t done = 0; copied && done < got;) {
            const ssize_t put = write(target, chunk.data() + done, got - done);
            copied = put > 0;
            done += put;
        }
    }
    copied = copied && fsync(target) == 0;
    if (!copied) error = errno;
    if (target >= 0 && close(target) != 0 && copied) {
        error = errno;
        copied = false;
    }
    close(source);
    return copied;
}

/// The size of the whole pages of a file that ends inside a page, or nothing for any other. SQLite reads the
/// missing part of such a page as zeros, and would carry values whose tails are zeros; without that page
/// they are not carried at all.
std::optional<std::uintmax_t> wholePagesOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    if (error || size < kHeaderBytes ||
        !file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()))) {
        return std::nullopt;
    }
    // Two bytes at offset 16, big-endian, where 1 stands for 65536.
    const unsigned stored = header[kPageSizeOffset] << 8 | header[kPageSizeOffset + 1];
    const std::uintmax_t pageSize = stored == 1 ? kLargestPage : stored;
    if (pageSize < kSmallestPage || pageSize > kLargestPage || (pageSize & (pageSize - 1)) != 0 ||
        size % pageSize == 0) {
        return std::nullopt;
    }
    return size - size % pageSize;
}

/// A URI names the file exactly, whatever characters its path holds, and may ask for it unchanged and
/// shown up to its last whole page.
std::string readOnlyUri(const std::string& path, std::optional<std::uintmax_t> wholePages, bool throughLog) {
    std::string uri = "file:";
    for (const char character : path) {
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) || std::string_view("/._-~").find(character) != std::string_view::npos) {
            uri += character;
        } else {
            uri += fmt::format("%{:02X}", byte);
        }
    }
    if (throughLog) return uri + "?mode=ro";
    uri += "?mode=ro&immutable=1";
    if (wholePages) uri += fmt::format("&{}={}", kVisibleBytesParameter, *wholePages);
    return uri;
}

/// Whether a write-ahead log with frames in it lies beside the store, and it and the index of its frames are
/// regular files or absent: SQLite would wait for ever to read a FIFO at their names.
bool holdsALog(const std::string& path) {
    int error = 0;
    const int log = openRegularFile(path + "-wal", error);
    struct stat status {};
    const bool frames = log >= 0 && fstat(log, &status) == 0 && status.st_size > 0;
    if (log >= 0) close(log);
    std::error_code missing;
    const fs::file_type index = fs::status(path + "-shm", missing).type();
    return frames && (index == fs::file_type::not_found || index == fs::file_type::regular);
}

/// Starts the read that lasts as long as the rescue, through the log, so that every record comes from the
/// same moment. Damaged pages are read past as in the file alone; anything else, such as an index of the
/// log that cannot be opened or another program that holds it, leaves the log unread.
bool readsThroughLog(sqlite3* database) {
    sqlite3_busy_timeout(database, kLogWaitMilliseconds);
    std::string tables;
    const int code = sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
                         ? stepOnce(database, "SELECT count(*) FROM sqlite_schema", tables)
                         : sqlite3_errcode(database);
    return code == SQLITE_OK || (code & 0xff) == SQLITE_CORRUPT;
}

/// Keys with the numbers of the rows that hold them, as far as each route gets, each key as the text of its
/// bytes whatever its storage class. An index that disagrees with its table may name rows that are gone, and
/// a table without a unique key may hold a key more than once, its newest row last.
std::map<std::string, std::set<sqlite3_int64>> gatherKeys(sqlite3* database) {
    std::string unnumbered;
    const bool numbered = stepOnce(database, kUnnumbered, unnumbered) != SQLITE_OK || unnumbered == "0";
    using Routes = std::span<const char* const>;
    const Routes routes = numbered ? Routes(kKeyRoutes) : Routes(kUnnumberedKeyRoutes);
    std::map<std::string, std::set<sqlite3_int64>> rows;
    for (const char* route : routes) {
        const Statement scan = prepare(database, route);
        for (int read = 0; scan && read < kMostRows && sqlite3_step(scan.get()) == SQLITE_ROW; ++read) {
            if (sqlite3_column_type(scan.get(), 1) == SQLITE_NULL) continue;
            std::set<sqlite3_int64>& found = rows[bytesOfColumn(scan.get(), 1)];
            if (numbered) found.insert(sqlite3_column_int64(scan.get(), 0));
        }
    }
    return rows;
}

/// As text to ?1 and, where the statement has it, as bytes to ?3.
void bindKey(sqlite3_stmt* query, const std::string& key) {
    sqlite3_bind_text64(query, 1, bytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (sqlite3_bind_parameter_count(query) >= 3)
        sqlite3_bind_blob64(query, 3, bytesOf(key), key.size(), SQLITE_STATIC);
}

/// From the newest row that still holds the key, and then by the key alone; by each match in its turn.
std::optional<std::string> readValue(sqlite3* database, const std::string& key,
                                     const std::set<sqlite3_int64>& rows) {
    const auto found = [](const Statement& query) {
        return query && sqlite3_step(query.get()) == SQLITE_ROW;
    };
    for (const auto& [byRow, byKey] : kKeyMatches) {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            const Statement query = prepare(database, byRow);
            if (!query) break;
            bindKey(query.get(), key);
            sqlite3_bind_int64(query.get(), 2, *row);
            if (found(query)) return bytesOfColumn(query.get(), 0);
        }
        const Statement query = prepare(database, byKey);
        if (query) bindKey(query.get(), key);
        if (found(query)) return bytesOfColumn(query.get(), 0);
    }
    return std::nullopt;
}

}  // namespace

int openRegularFile(const std::string& path, int& error, bool followLink) {
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
    const int descriptor = ::open(path.c_str(), flags);
    struct stat status {};
    if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) return descriptor;
    error = descriptor < 0 ? errno : EINVAL;
    if (descriptor >= 0) close(descriptor);
    return -1;
}

std::string keepCopy(const std::string& path, std::int64_t wallSeconds, int& error) {
    // Each file is copied under a scratch name first, so that a copy cut short by a crash never bears a
    // kept copy's name, and the next try removes it.
    const std::string scratch = scratchBeside(path, kCopySuffix);
    std::vector<std::pair<std::string, std::string>> made;  // scratch name, kept name
    bool kept = !scratch.empty();
    const auto copied = [&](const std::string& from, const std::string& companion) {
        made.emplace_back(scratch + companion, companion);
        return copyFile(from, scratch + companion, error);
    };
    if (kept) kept = copied(path, "");
    for (const char* companion : kCompanions) {
        if (kept && isTaken(path + companion)) kept = copied(path + companion, companion);
    }
    const fs::path aside = freeAsideName(path, wallSeconds);
    for (auto& [from, companion] : made) {
        if (kept && std::rename(from.c_str(), (aside.string() + companion).c_str()) != 0) {
            error = errno;
            kept = false;
        }
    }
    if (kept) kept = syncPath(folderOf(path), error);
    if (kept) return aside.string();
    removeScratch(scratch);
    return {};
}

std::string scratchBeside(const std::string& path, std::string_view suffix) {
    constexpr int kTries = 8;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        std::string name = path + std::string(suffix) + (attempt == 1 ? "" : fmt::format("-{}", attempt));
        std::error_code error;
        const fs::file_type type = fs::symlink_status(name, error).type();
        // What is left of an earlier try is ours to remove; anything else at that name is not.
        if (type == fs::file_type::not_found || type == fs::file_type::regular) {
            removeScratch(name);
            return name;
        }
    }
    return {};
}

void removeScratch(const std::string& name) {
    unlink(name.c_str());
    for (const char* companion : kCompanions) unlink((name + companion).c_str());
}

bool removeJournals(const std::string& path, int& error) {
    for (const char* companion : kCompanions) {
        if (unlink((path + companion).c_str()) != 0 && errno != ENOENT) {
            error = errno;
            return false;
        }
    }
    return true;
}

bool syncPath(const std::string& path, int& error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    if (!synced) error = errno;
    if (descriptor >= 0) close(descriptor);
    return synced;
}

void readWhatRemains(const std::string& path, const std::function<bool(StoreRecord&&)>& take) {
    int checks = kMostChecks;
    const auto openToRead = [&](bool throughLog) {
        sqlite3* opened = nullptr;
        sqlite3_open_v2(readOnlyUri(path, wholePagesOf(path), throughLog).c_str(), &opened,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, throughLog ? nullptr : wholePagesLayer());
        Connection database(opened, sqlite3_close);
        // A file cut shorter than its header says is otherwise refused whole. This lets SQLite take the pages
        // that are there; the connection is read only, so nothing is written to the file.
        sqlite3_db_config(database.get(), SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
        // Closing a reader may otherwise fold the log into the file.
        sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_progress_handler(database.get(), kStepsACheck, spent, &checks);
        return database;
    };
    // The records as the store's own connection reads them are those in the log, where it has one. A log
    // that cannot be read through leaves the file as it is.
    const bool logged = holdsALog(path);
    Connection database = openToRead(logged);
    if (logged && !readsThroughLog(database.get())) database = openToRead(false);
    for (const auto& [key, row] : gatherKeys(database.get())) {
        std::optional<std::string> value = readValue(database.get(), key, row);
        if (value && !take({key, std::move(*value)})) return;
    }
}

bool holdsRecords(const std::string& path, const std::vector<StoreRecord>& records) {
    // Read as a rescue reads, since the copy may be of a store whose index or pages are damaged.
    std::vector<bool> held(records.size(), false);
    std::size_t missing = records.size();
    readWhatRemains(path, [&](StoreRecord&& found) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!held[i] && records[i].key == found.key && records[i].value == found.value) {
                held[i] = true;
                --missing;
            }
        }
        return missing > 0;
    });
    return missing == 0;
}

HeldRecords holdWhatRemains(const std::string& path, std::size_t mostBytes) {
    // By size, so that the largest go first, and with them as few records as may be.
    std::multimap<std::size_t, StoreRecord> held;
    std::size_t bytes = 0;
    std::size_t left = 0;
    readWhatRemains(path, [&](StoreRecord&& record) {
        const std::size_t size = record.key.size() + record.value.size();
        bytes += size;
        held.emplace(size, std::move(record));
        while (bytes > mostBytes) {
            const auto largest = std::prev(held.end());
            bytes -= largest->first;
            held.erase(largest);
            ++left;
        }
        return true;
    });
    HeldRecords kept{.left = left};
    kept.records.reserve(held.size());
    for (auto& [size, record] : held) kept.records.push_back(std::move(record));
    return kept;
}

}  // namespace engine
