#include "engine/io/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/detail/StoreRescue.h"

namespace engine {
namespace {

/// How long a read or write waits for another process that holds the file.
constexpr int kBusyMilliseconds = 2000;
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB)";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// What the open found in the file.
enum class Finding { Sound, Locked, Damaged, Failed };

struct Verdict {
    Finding finding;
    std::string detail;  ///< Why, for the log.
};

/// SQLite takes a null pointer for NULL, not for an empty value.
const char* bytesOf(std::string_view text) {
    return text.empty() ? "" : text.data();
}

/// Binds the key as the first parameter. Null on failure.
Statement prepare(sqlite3* database, const char* sql, std::string_view key = {}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text64(statement, 1, bytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return {statement, sqlite3_finalize};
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

/// Runs the statement and keeps its first column's first row as text, when it has one.
int stepOnce(sqlite3* database, const char* sql, std::string& first) {
    const Statement query = prepare(database, sql);
    if (!query) return sqlite3_errcode(database);
    const int code = sqlite3_step(query.get());
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
        first = text ? text : "";
    }
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

/// Every page, and the table's layout; then the table, for a new file.
Verdict inspect(sqlite3* database) {
    std::string answer;
    if (const int code = stepOnce(database, "PRAGMA quick_check", answer); code != SQLITE_OK) {
        return verdictOf(database, code);
    }
    if (answer != "ok") {
        std::ranges::replace(answer, '\n', ' ');
        return {Finding::Damaged, answer};
    }

    // Two when there is no such table yet, or when it has both columns that the queries name.
    const char* const countColumns =
        "SELECT iif(count(*) = 0, 2, sum(lower(name) IN ('key', 'value'))) FROM pragma_table_info('kv')";
    if (const int code = stepOnce(database, countColumns, answer); code != SQLITE_OK) {
        return verdictOf(database, code);
    }
    if (answer != "2") return {Finding::Damaged, "its table has another layout"};
    return verdictOf(database, sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr));
}

/// An exclusive transaction waits for every other reader and writer, so it shows that writes will go
/// through; nothing changes the file while it is checked.
Verdict examine(sqlite3* database, std::chrono::milliseconds openWait) {
    sqlite3_busy_timeout(database, static_cast<int>(openWait.count()));
    Verdict verdict =
        verdictOf(database, sqlite3_exec(database, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
    if (verdict.finding != Finding::Sound) return verdict;
    verdict = inspect(database);
    const char* const end = verdict.finding == Finding::Sound ? "COMMIT" : "ROLLBACK";
    const int code = sqlite3_exec(database, end, nullptr, nullptr, nullptr);
    return verdict.finding == Finding::Sound ? verdictOf(database, code) : verdict;
}

}  // namespace

void Store::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

Store::Store(std::string path, std::chrono::milliseconds openWait) : path_(std::move(path)) {
    condition_ = open(openWait);
    if (condition_ == Condition::Unusable) database_.reset();
}

Store::Condition Store::open(std::chrono::milliseconds openWait) {
    if (!connect()) {
        report("open");
        return Condition::Unusable;
    }
    const Verdict verdict = examine(database_.get(), openWait);
    switch (verdict.finding) {
        case Finding::Sound:
            sqlite3_busy_timeout(database_.get(), kBusyMilliseconds);
            return Condition::Sound;
        case Finding::Locked:
            log("The store {} is in use by another program, so nothing will be saved: {}", path_,
                verdict.detail);
            // Reads take what the other's lock allows, at once.
            sqlite3_busy_timeout(database_.get(), 0);
            return Condition::InUse;
        case Finding::Damaged: return replace(verdict.detail);
        case Finding::Failed: mayReopen_ = true; break;
    }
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

Store::Condition Store::replace(std::string_view reason) {
    // Closing would otherwise fold a write-ahead log into the damaged file, and delete the log.
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    database_.reset();
    const std::string aside = moveAside(path_, static_cast<std::int64_t>(clock::wallSeconds()));
    if (aside.empty()) {
        log("The store {} cannot be read ({}), nor moved aside", path_, reason);
        return Condition::Unusable;
    }
    if (!connect() || sqlite3_busy_timeout(database_.get(), kBusyMilliseconds) != SQLITE_OK ||
        sqlite3_exec(database_.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        report("start");
        return Condition::Unusable;
    }
    const std::vector<StoreRecord> records = readWhatRemains(aside);
    std::size_t carried = 0;
    sqlite3_exec(database_.get(), "BEGIN", nullptr, nullptr, nullptr);
    for (const StoreRecord& record : records) carried += set(record.key, record.value);
    if (sqlite3_exec(database_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) carried = 0;
    log("The store {} could not be read ({}). It is kept as {}, and {} records were carried into a new one",
        path_, reason, aside, carried);
    return Condition::Replaced;
}

bool Store::reopen() {
    if (connect() && examine(database_.get(), std::chrono::milliseconds{0}).finding == Finding::Sound) {
        sqlite3_busy_timeout(database_.get(), kBusyMilliseconds);
        mayReopen_ = false;
        condition_ = Condition::Sound;
        log("The store {} can be written again", path_);
        return true;
    }
    database_.reset();
    return false;
}

bool Store::isOpen() const {
    const std::lock_guard lock(mutex_);
    return database_ != nullptr;
}

std::optional<std::string> Store::get(std::string_view key) {
    const std::lock_guard lock(mutex_);
    if (!database_) return std::nullopt;
    const Statement query = prepare(database_.get(), "SELECT value FROM kv WHERE key = ?", key);
    const int outcome = query ? sqlite3_step(query.get()) : SQLITE_ERROR;
    if (outcome != SQLITE_ROW) {
        if (outcome != SQLITE_DONE) report("read");
        return std::nullopt;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query.get(), 0));
    return bytes ? std::string(bytes, sqlite3_column_bytes(query.get(), 0)) : std::string();
}

bool Store::set(std::string_view key, std::string_view value) {
    const std::lock_guard lock(mutex_);
    if (!database_ && !(mayReopen_ && reopen())) return false;
    if (condition_ == Condition::InUse) return false;
    const Statement change = prepare(database_.get(), "REPLACE INTO kv(key, value) VALUES(?, ?)", key);
    if (change &&
        sqlite3_bind_blob64(change.get(), 2, bytesOf(value), value.size(), SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(change.get()) == SQLITE_DONE) {
        return true;
    }
    report("write");
    return false;
}

void Store::report(std::string_view action) const {
    log("Cannot {} the store {}: {}", action, path_, sqlite3_errmsg(database_.get()));
}

// TODO: keep the news of a replacement in the store until the player has read it.
bool Store::replacementUntold() const {
    return condition_ == Condition::Replaced;
}

void Store::replacementTold() {}

// TODO: copy the file aside before a damaged record is written over.
bool Store::keepDamagedCopy(std::string_view) {
    return false;
}

Store& store() {
    static auto& instance = *new Store(files().writableDirectory() + "store.db");
    return instance;
}

}  // namespace engine
