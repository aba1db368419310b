#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

/// Small helpers over SQLite's statements, shared by the store, its layout check and its rescue. Each
/// returns SQLite's own codes; none logs.
namespace engine::sql {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// SQLite takes a null pointer for NULL, not for an empty value.
inline const char* bytesOf(std::string_view text) {
    return text.empty() ? "" : text.data();
}

/// Binds the key as the first parameter, where the statement has one. Null on failure.
inline Statement prepare(sqlite3* database, const char* sql, std::string_view key = {}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_parameter_count(statement) > 0) {
        sqlite3_bind_text64(statement, 1, bytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return {statement, sqlite3_finalize};
}

inline std::string textOf(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

/// The column's bytes as they are, NUL bytes included, and any other value as its text in UTF-8, whatever
/// the file's encoding.
inline std::string bytesOfColumn(sqlite3_stmt* statement, int column) {
    const void* bytes = sqlite3_column_type(statement, column) == SQLITE_BLOB
                            ? sqlite3_column_blob(statement, column)
                            : sqlite3_column_text(statement, column);
    return bytes ? std::string(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, column))
                 : std::string();
}

/// Runs the statement and keeps its first column's first row as text, when it has one.
inline int stepOnce(sqlite3* database, const char* sql, std::string& first) {
    const Statement query = prepare(database, sql);
    if (!query) return sqlite3_errcode(database);
    const int code = sqlite3_step(query.get());
    if (code == SQLITE_ROW) first = textOf(query.get(), 0);
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

/// Runs the statement for each row. SQLITE_OK when every row was read.
template <typename Row>
int eachRow(sqlite3* database, const char* sql, Row&& row) {
    const Statement query = prepare(database, sql);
    if (!query) return sqlite3_errcode(database);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(query.get())) == SQLITE_ROW) row(query.get());
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace engine::sql
