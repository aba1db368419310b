#include "engine/io/Store.h"

#include <sqlite3.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

/// How long to wait for another process that holds the file.
constexpr int kBusyMilliseconds = 2000;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// SQLite takes a null pointer for NULL, not for an empty value.
const char* bytesOf(std::string_view text) {
    return text.empty() ? "" : text.data();
}

/// Binds the key as the first parameter. Null on failure.
Statement prepare(sqlite3* database, const char* sql, std::string_view key) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text64(statement, 1, bytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return {statement, sqlite3_finalize};
}

}  // namespace

void Store::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

Store::Store(std::string path) : path_(std::move(path)) {
    sqlite3* database = nullptr;
    const bool opened = sqlite3_open(path_.c_str(), &database) == SQLITE_OK;
    database_.reset(database);
    if (opened && sqlite3_busy_timeout(database, kBusyMilliseconds) == SQLITE_OK &&
        sqlite3_exec(database, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB)", nullptr,
                     nullptr, nullptr) == SQLITE_OK) {
        return;
    }
    report("open");
    database_.reset();
}

std::optional<std::string> Store::get(std::string_view key) {
    if (!isOpen()) return std::nullopt;
    const std::lock_guard lock(mutex_);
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
    if (!isOpen()) return false;
    const std::lock_guard lock(mutex_);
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

Store& store() {
    static auto& instance = *new Store(files().writableDirectory() + "store.db");
    return instance;
}

}  // namespace engine
