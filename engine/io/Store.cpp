#include "engine/io/Store.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/detail/StoreCopies.h"
#include "engine/io/detail/StoreLayout.h"
#include "engine/io/detail/StoreRescue.h"
#include "engine/io/detail/StoreSql.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// How long a read or write waits for another process that holds the file.
constexpr int kBusyMilliseconds = 2000;
/// How often the open looks again at another process's lock while it waits.
constexpr int kLockLookMilliseconds = 10;
/// Set as the program exits, which would otherwise wait for the open.
std::atomic<bool> openWaitsEnded = false;
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB)";
/// The news of a replacement that the player has yet to hear of: the number of records carried and, after a
/// space, of those left in the kept copy, when there are any. No record of the game has a key with a dot.
constexpr std::string_view kNewsKey = "store.replaced";
/// Beside the store, the new file that takes its place when it is complete.
constexpr std::string_view kNewSuffix = ".new";
/// The store's file, and what SQLite opens beside it.
constexpr const char* kStoreFiles[] = {"", "-journal", "-wal", "-shm"};
/// What a damaged store's records may take in memory while its replacement waits for room on the disk:
/// far more than a game keeps, and little beside what the run needs. The largest records are left out
/// first, so that a few large ones of another program's leave the game's own.
constexpr std::size_t kMostRescuedBytes = std::size_t{16} << 20;

using sql::bytesOf;
using sql::bytesOfColumn;
using sql::Connection;
using sql::prepare;
using sql::Statement;
using sql::stepOnce;
using sql::textOf;

/// What the open found in the file.
enum class Finding {
    Sound,
    Locked,
    Damaged,
    Unwritable,  ///< read, with no table in it, and the table could not be made
    Failed,
};

struct Verdict {
    Finding finding;
    std::string detail;  ///< Why, for the log.
};

/// Writes a record; the value is the second parameter.
bool put(sqlite3* database, std::string_view key, std::string_view value) {
    const Statement change = prepare(database, "REPLACE INTO kv(key, value) VALUES(?, ?)", key);
    return change &&
           sqlite3_bind_blob64(change.get(), 2, bytesOf(value), value.size(), SQLITE_STATIC) == SQLITE_OK &&
           sqlite3_step(change.get()) == SQLITE_DONE;
}

Verdict verdictOf(sqlite3* database, int code) {
    switch (code) {
        case SQLITE_OK: return {Finding::Sound, {}};
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return {Finding::Locked, sqlite3_errmsg(database)};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return {Finding::Damaged, sqlite3_errmsg(database)};
        default: return {Finding::Failed, sqlite3_errmsg(database)};
    }
}

/// Whether the file stops inside a page. SQLite reads the rest of such a page as zeros, so the values on
/// it would come back with zeros for tails.
bool endsInsideAPage(sqlite3* database) {
    std::string pageSize;
    const char* const file = sqlite3_db_filename(database, "main");
    std::error_code error;
    const std::uintmax_t size = file ? fs::file_size(file, error) : 0;
    if (!file || error || stepOnce(database, "PRAGMA page_size", pageSize) != SQLITE_OK) return false;
    std::uintmax_t bytes = 0;
    std::from_chars(pageSize.data(), pageSize.data() + pageSize.size(), bytes);
    return bytes > 0 && size % bytes != 0;
}

/// Every page, every index against its table, and the table's layout; then the table, for a new file that
/// may be written. An index that has lost a row, or names rows of other keys, would hide records from
/// reads and let writes add a second row for a key.
Verdict inspect(sqlite3* database, bool writable) {
    std::string answer;
    if (const int code = stepOnce(database, "PRAGMA integrity_check", answer); code != SQLITE_OK) {
        return verdictOf(database, code);
    }
    if (answer != "ok") {
        std::ranges::replace(answer, '\n', ' ');
        return {Finding::Damaged, answer};
    }
    if (endsInsideAPage(database)) return {Finding::Damaged, "its file ends inside a page"};
    StoreLayout layout = StoreLayout::Other;
    if (const int code = readLayout(database, layout); code != SQLITE_OK) return verdictOf(database, code);
    if (layout == StoreLayout::Other) return {Finding::Damaged, "its table has another layout"};
    if (layout == StoreLayout::OtherKeys) return {Finding::Damaged, "some of its keys are not text"};
    if (layout == StoreLayout::Sound || !writable) return {Finding::Sound, {}};
    if (sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK)
        return {Finding::Sound, {}};
    return {Finding::Unwritable, sqlite3_errmsg(database)};
}

Verdict examineInTransaction(sqlite3* database, bool writable) {
    const char* const begin = writable ? "BEGIN EXCLUSIVE" : "BEGIN";
    Verdict verdict = verdictOf(database, sqlite3_exec(database, begin, nullptr, nullptr, nullptr));
    if (verdict.finding == Finding::Sound) verdict = inspect(database, writable);
    if (sqlite3_get_autocommit(database)) return verdict;
    const char* const end = verdict.finding == Finding::Sound ? "COMMIT" : "ROLLBACK";
    const int code = sqlite3_exec(database, end, nullptr, nullptr, nullptr);
    return verdict.finding == Finding::Sound ? verdictOf(database, code) : verdict;
}

/// SQLite's busy handler while the open waits: true to look again, up to the number of looks it is given.
int waitsForTheLock(void* mostLooks, int looks) {
    if (looks >= *static_cast<int*>(mostLooks) || openWaitsEnded) return 0;
    sqlite3_sleep(kLockLookMilliseconds);
    return 1;
}

/// An exclusive transaction waits for every other reader and writer, so it shows that writes will go
/// through; nothing changes the file while it is checked. A file that may not be written is read in
/// an ordinary transaction, which cannot be exclusive. The connection waits for no lock afterwards.
Verdict examine(sqlite3* database, std::chrono::milliseconds openWait, bool writable) {
    int mostLooks = static_cast<int>(openWait.count()) / kLockLookMilliseconds;
    sqlite3_busy_handler(database, waitsForTheLock, &mostLooks);
    const Verdict verdict = examineInTransaction(database, writable);
    sqlite3_busy_handler(database, nullptr, nullptr);
    return verdict;
}

/// As SQLite's file layer sees it, so that every layer under the store agrees.
bool mayWrite(const std::string& path) {
    sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
    int writable = 0;
    return vfs->xAccess(vfs, path.c_str(), SQLITE_ACCESS_READWRITE, &writable) == SQLITE_OK && writable;
}

/// Whether writes can go through: a file opened for writing, in a folder where its journal can be made.
bool mayWrite(sqlite3* database, const std::string& path) {
    return sqlite3_db_readonly(database, "main") == 0 && mayWrite(folderOf(path));
}

/// Whether something is at the path that is not a regular file, nor a link to one. SQLite would wait for ever
/// to open a FIFO, and fail every write to one as its journal. A path that cannot be looked at may hide one.
bool holdsOtherThanAFile(const std::string& path) {
    std::error_code error;
    if (fs::symlink_status(path, error).type() == fs::file_type::not_found) return false;
    return !fs::is_regular_file(fs::status(path, error));
}

/// The first of the store's files that is something else, or "".
std::string firstThatIsNoFile(const std::string& path) {
    for (const char* suffix : kStoreFiles) {
        if (holdsOtherThanAFile(path + suffix)) return path + suffix;
    }
    return {};
}

/// Whether the store's files are still files. SQLite would wait for ever to read a FIFO that has taken a
/// journal's name since the open, or to write a journal into one once it is full.
bool onlyFilesAt(const std::string& path, std::string_view action) {
    const std::string odd = firstThatIsNoFile(path);
    if (!odd.empty()) log("Cannot {} the store {}, since {} is not a file", action, path, odd);
    return odd.empty();
}

/// A copy with the same bytes serves as well as a new one.
std::string keepOneCopy(const std::string& path, int& error) {
    if (std::string kept = sameCopyKept(path); !kept.empty()) return kept;
    return keepCopy(path, static_cast<std::int64_t>(clock::wallSeconds()), error);
}

/// The news as it is kept in the store.
std::string newsOf(std::size_t carried, std::size_t left) {
    return left > 0 ? fmt::format("{} {}", carried, left) : std::to_string(carried);
}

Store::WriteFailure failureOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return Store::WriteFailure::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS: return Store::WriteFailure::NotPermitted;
        default: return Store::WriteFailure::Other;
    }
}

}  // namespace

void Store::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

void Store::endOpenWaits() {
    openWaitsEnded = true;
}

Store::Store(std::string path, std::chrono::milliseconds openWait) : path_(std::move(path)) {
    condition_ = open(openWait);
    using enum Condition;
    if (condition_ == Unusable || condition_ == InUseUnread || condition_ == Unopenable) database_.reset();
}

Store::Condition Store::open(std::chrono::milliseconds openWait) {
    std::error_code error;
    // A file that was there may hold records; a directory, a link to nothing, or a path that cannot be
    // looked at may hide them, and a FIFO or a device as the store or its journal is no file of ours.
    // Nothing is made or moved in their place.
    const bool existed = fs::symlink_status(path_, error).type() != fs::file_type::not_found;
    if (const std::string odd = firstThatIsNoFile(path_); !odd.empty()) {
        log("The store {} cannot be opened, since {} is not a file, so nothing will be saved", path_, odd);
        return Condition::Unopenable;
    }
    const bool opened = connect();
    // What was a file a moment ago may have been swapped for something else before SQLite opened it.
    if (const std::string odd = firstThatIsNoFile(path_); opened && !odd.empty()) {
        log("The store {} cannot be opened, since {} is not a file, so nothing will be saved", path_, odd);
        return Condition::Unopenable;
    }
    const bool writable = opened && mayWrite(database_.get(), path_);
    const Verdict verdict = opened ? examine(database_.get(), openWait, writable)
                                   : Verdict{Finding::Failed, sqlite3_errmsg(database_.get())};
    switch (verdict.finding) {
        case Finding::Sound:
            sqlite3_busy_timeout(database_.get(), kBusyMilliseconds);
            if (!writable) {
                log("The store {} can be read but not written", path_);
                return Condition::ReadOnly;
            }
            readNews();
            return untold_ ? Condition::Replaced : Condition::Sound;
        case Finding::Locked: {
            // Reads take what the other's lock allows, at once.
            sqlite3_busy_timeout(database_.get(), 0);
            std::string schema;
            const bool readable =
                stepOnce(database_.get(), "SELECT count(*) FROM sqlite_schema", schema) == SQLITE_OK;
            log("The store {} is in use by another program, so nothing will be saved{}: {}", path_,
                readable ? "" : " and nothing can be read", verdict.detail);
            return readable ? Condition::InUse : Condition::InUseUnread;
        }
        case Finding::Damaged: {
            // Closing would otherwise fold a write-ahead log into the damaged file, and delete the log.
            sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            database_.reset();
            damage_ = verdict.detail;
            if (replace()) return Condition::Replaced;
            holdRescued();
            return Condition::Unusable;
        }
        case Finding::Unwritable:
            // It held no table, so nothing in it can be lost.
            mayReopen_ = true;
            break;
        case Finding::Failed:
            if (existed) {
                log("The store {} cannot be opened, so nothing will be saved: {}", path_, verdict.detail);
                return Condition::Unopenable;
            }
            mayReopen_ = true;
            break;
    }
    fail(failureOf(database_.get()));
    report("open");
    return Condition::Unusable;
}

bool Store::connect() {
    sqlite3* database = nullptr;
    const int code =
        sqlite3_open_v2(path_.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_.reset(database);
    return code == SQLITE_OK;
}

bool Store::replace() {
    // What a replacement cut short left behind is removed.
    const std::string fresh = scratchBeside(path_, kNewSuffix);
    if (fresh.empty()) {
        lastWriteFailure_ = WriteFailure::Other;
        log("The store {} cannot be read ({}), and no name is free beside it for a new one", path_, damage_);
        return false;
    }
    const auto step = [](std::string_view name) {
        if (afterReplacementStep) afterReplacementStep(name);
    };

    // The journal is not needed: until the file takes the store's name, a file cut short is only
    // removed.
    sqlite3* made = nullptr;
    sqlite3_open_v2(fresh.c_str(), &made, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection building(made, sqlite3_close);
    bool built =
        sqlite3_exec(made, "PRAGMA journal_mode = OFF; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(made, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    std::size_t count = 0;
    const auto carry = [&](std::string_view key, std::string_view value) {
        built = put(made, key, value);
        count += built;
        return built;
    };
    if (rescued_) {
        for (auto record = rescued_->begin(); built && record != rescued_->end(); ++record) {
            carry(record->first, record->second);
        }
    } else if (built) {
        readWhatRemains(path_, [&](StoreRecord&& record) {
            return record.key == kNewsKey || carry(record.key, record.value);
        });
    }
    const std::size_t left = rescued_ ? rescuedLeft_ : 0;
    built = built && put(made, kNewsKey, newsOf(count, left)) &&
            sqlite3_exec(made, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!built) {
        fail(failureOf(made));
        copyWaitsForRoom_ = !copyKept_ && lastWriteFailure_ == WriteFailure::NoSpace;
        log("The store {} cannot be read ({}), and no new one can be made beside it yet: {}", path_, damage_,
            sqlite3_errmsg(made));
        building.reset();
        removeScratch(fresh);
        return false;
    }
    building.reset();
    int error = 0;
    if (!syncPath(fresh, error)) {
        fail(failureOfErrno(error));
        removeScratch(fresh);
        return false;
    }
    log("The records that the store {} still holds are carried into {}", path_, fresh);
    step("built");

    const std::string aside = keepOneCopy(path_, error);
    if (aside.empty()) {
        fail(failureOfErrno(error));
        copyWaitsForRoom_ = lastWriteFailure_ == WriteFailure::NoSpace;
        log("The store {} cannot be read ({}), and no copy of it can be kept yet: {}", path_, damage_,
            std::strerror(error));
        removeScratch(fresh);
        return false;
    }
    log("A copy of the store {} is kept as {}", path_, aside);
    keptAside(count, left);
    step("kept");

    // The damaged file's journals would be rolled into the new file once it has their name.
    if (!removeJournals(path_, error)) {
        fail(failureOfErrno(error));
        log("The journal of the store {} cannot be removed: {}", path_, std::strerror(error));
        removeScratch(fresh);
        return false;
    }
    step("cleared");

    if (std::rename(fresh.c_str(), path_.c_str()) != 0) {
        fail(failureOfErrno(errno));
        log("The new store {} cannot take the place of {}: {}", fresh, path_, std::strerror(errno));
        removeScratch(fresh);
        return false;
    }
    syncPath(folderOf(path_), error);
    step("renamed");

    log("The store {} could not be read ({}). It is kept as {}, and {} records were carried into a new one",
        path_, damage_, aside, count);
    rescued_.reset();
    condition_ = Condition::Replaced;
    if (!connect()) {
        report("open");
        database_.reset();
        mayReopen_ = true;
        return true;
    }
    sqlite3_busy_timeout(database_.get(), kBusyMilliseconds);
    return true;
}

void Store::keptAside(std::size_t carried, std::size_t left) {
    if (std::exchange(copyKept_, true)) return;
    carried_ = carried;
    leftInCopy_ = left;
    copyWaitsForRoom_ = false;
    // The player hears of the damage once a copy is safe, even while the new file cannot take its place.
    untold_ = true;
}

void Store::holdRescued() {
    HeldRecords held = holdWhatRemains(path_, kMostRescuedBytes);
    if (held.left > 0) {
        log("The store {} holds more than can wait in memory for its replacement, so its {} largest records "
            "are left in it",
            path_, held.left);
    }
    rescued_.emplace();
    for (StoreRecord& record : held.records) {
        if (record.key != kNewsKey)
            rescued_->insert_or_assign(std::move(record.key), std::move(record.value));
    }
    rescuedLeft_ = held.left;
    // The copy kept before the replacement failed holds everything, but the run has only this.
    if (copyKept_) {
        carried_ = rescued_->size();
        leftInCopy_ = rescuedLeft_;
    }
}

bool Store::reopen() {
    if (connect() && mayWrite(database_.get(), path_) &&
        examine(database_.get(), std::chrono::milliseconds{0}, true).finding == Finding::Sound) {
        sqlite3_busy_timeout(database_.get(), kBusyMilliseconds);
        mayReopen_ = false;
        condition_ = Condition::Sound;
        log("The store {} can be written again", path_);
        return true;
    }
    fail(failureOf(database_.get()));
    database_.reset();
    return false;
}

bool Store::reopenForWriting() {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path_.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, Closer> fresh(opened);
    if (!mayWrite(opened, path_) ||
        examine(opened, std::chrono::milliseconds{0}, true).finding != Finding::Sound) {
        return false;
    }
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    database_ = std::move(fresh);
    condition_ = Condition::Sound;
    log("The store {} can be written again", path_);
    return true;
}

void Store::readNews() {
    const Statement query = prepare(database_.get(), "SELECT value FROM kv WHERE key = ?", kNewsKey);
    if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return;
    const std::string news = textOf(query.get(), 0);
    std::size_t carried = 0;
    std::size_t left = 0;
    const char* const end = news.data() + news.size();
    const std::from_chars_result read = std::from_chars(news.data(), end, carried);
    if (read.ptr != end && *read.ptr == ' ') std::from_chars(read.ptr + 1, end, left);
    carried_ = carried;
    leftInCopy_ = left;
    untold_ = true;
}

void Store::forgetNews() {
    const Statement removal = prepare(database_.get(), "DELETE FROM kv WHERE key = ?", kNewsKey);
    newsToForget_ = !removal || sqlite3_step(removal.get()) != SQLITE_DONE;
}

bool Store::isOpen() const {
    const std::lock_guard lock(mutex_);
    return database_ != nullptr;
}

std::optional<std::string> Store::get(std::string_view key) {
    const std::lock_guard lock(mutex_);
    return valueOf(key);
}

std::optional<std::string> Store::valueOf(std::string_view key) {
    if (database_ && !rescued_ && !onlyFilesAt(path_, "read")) return std::nullopt;
    if (rescued_) {
        const auto found = rescued_->find(key);
        return found == rescued_->end() ? std::nullopt : std::optional(found->second);
    }
    if (!database_) return std::nullopt;
    const Statement query = prepare(database_.get(), "SELECT value FROM kv WHERE key = ?", key);
    const int outcome = query ? sqlite3_step(query.get()) : SQLITE_ERROR;
    if (outcome != SQLITE_ROW) {
        if (outcome != SQLITE_DONE) report("read");
        return std::nullopt;
    }
    // A value that another program wrote as text is its text in UTF-8, as the game writes it.
    return bytesOfColumn(query.get(), 0);
}

bool Store::set(std::string_view key, std::string_view value) {
    const std::lock_guard lock(mutex_);
    if (condition_ != Condition::Unopenable && !onlyFilesAt(path_, "write")) return fail(WriteFailure::Other);
    switch (condition_.load()) {
        case Condition::InUse:
        case Condition::InUseUnread: return fail(WriteFailure::InUse);
        case Condition::Unopenable: return fail(WriteFailure::Other);
        case Condition::ReadOnly:
            if (!reopenForWriting()) return fail(WriteFailure::NotPermitted);
            break;
        default:
            if (rescued_ && !replace()) return false;
            if (!database_ && !(mayReopen_ && reopen())) return false;
            break;
    }
    if (put(database_.get(), key, value)) {
        lastWriteFailure_ = WriteFailure::None;
        if (newsToForget_) forgetNews();
        return true;
    }
    fail(failureOf(database_.get()));
    report("write");
    return false;
}

bool Store::fail(WriteFailure failure) {
    if (failure == WriteFailure::NotPermitted && mayWrite(folderOf(path_)))
        failure = WriteFailure::FileNotPermitted;
    lastWriteFailure_ = failure;
    return false;
}

Store::WriteFailure Store::failureOf(sqlite3* database) const {
    const int code = sqlite3_extended_errcode(database);
    switch (code & 0xff) {
        case SQLITE_FULL: return WriteFailure::NoSpace;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return WriteFailure::InUse;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return WriteFailure::NotPermitted;
        default: break;
    }
    const WriteFailure byErrno = failureOfErrno(sqlite3_system_errno(database));
    if (byErrno != WriteFailure::Other) return byErrno;
    // A journal that cannot be made in a folder that may not be written is told of by other codes.
    return mayWrite(folderOf(path_)) && mayWrite(path_) ? WriteFailure::Other : WriteFailure::NotPermitted;
}

void Store::report(std::string_view action) const {
    log("Cannot {} the store {}: {}", action, path_, sqlite3_errmsg(database_.get()));
}

bool Store::replacementUntold() const {
    return untold_;
}

void Store::replacementTold() {
    const std::lock_guard lock(mutex_);
    if (!untold_.exchange(false)) return;
    newsToForget_ = true;
    using enum Condition;
    if (database_ && (condition_ == Sound || condition_ == Replaced)) forgetNews();
}

bool Store::keepDamagedCopy(std::string_view reason, const std::vector<std::string>& damagedKeys) {
    const std::lock_guard lock(mutex_);
    if (copyKept_) return true;
    using enum Condition;
    const Condition now = condition_;
    if (now == InUse || now == InUseUnread) return fail(WriteFailure::InUse);
    if (now == Unopenable) return fail(WriteFailure::Other);
    // No store was made yet, and the open said why.
    if (!database_ && !rescued_) return false;

    // A read transaction keeps other programs from changing the file while it is counted and copied.
    std::size_t records = rescued_ ? rescued_->size() : 0;
    if (database_) {
        sqlite3_exec(database_.get(), "BEGIN", nullptr, nullptr, nullptr);
        const Statement count = prepare(database_.get(), "SELECT count(*) FROM kv WHERE key <> ?", kNewsKey);
        if (count && sqlite3_step(count.get()) == SQLITE_ROW) {
            records = static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
        }
    }
    int error = 0;
    std::vector<StoreRecord> damaged;
    for (const std::string& key : damagedKeys) {
        if (std::optional<std::string> value = valueOf(key)) damaged.push_back({key, std::move(*value)});
    }
    std::string aside = copyHoldingRecords(path_, damaged);
    if (aside.empty()) aside = keepOneCopy(path_, error);
    if (database_) sqlite3_exec(database_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (aside.empty()) {
        log("A record of the store {} is damaged ({}), and no copy of it can be kept: {}", path_, reason,
            std::strerror(error));
        fail(failureOfErrno(error));
        copyWaitsForRoom_ = lastWriteFailure_ == WriteFailure::NoSpace;
        return false;
    }
    log("A record of the store {} is damaged ({}). A copy is kept as {}", path_, reason, aside);
    copyKept_ = true;
    copyWaitsForRoom_ = false;
    carried_ = records;
    leftInCopy_ = rescued_ ? rescuedLeft_ : 0;
    untold_ = true;
    newsToForget_ = false;
    // One that may not be written keeps saying so, and tries each write afresh.
    if (now == ReadOnly) return true;
    condition_ = Replaced;
    // So that a run that ends before the player is told tells at the next launch.
    if (database_) put(database_.get(), kNewsKey, newsOf(records, leftInCopy_));
    return true;
}

Store& store() {
    static auto& instance = *new Store(files().writableDirectory() + "store.db");
    return instance;
}

}  // namespace engine
