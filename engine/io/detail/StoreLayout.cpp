#include "engine/io/detail/StoreLayout.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/io/detail/StoreSql.h"

namespace engine {
namespace {

using sql::eachRow;
using sql::stepOnce;
using sql::textOf;

std::string upper(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return text;
}

/// The type affinity that SQLite gives a column of this declared type, by its rules in their order.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity affinityOf(const std::string& declared) {
    const std::string type = upper(declared);
    const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (type.empty() || has("BLOB")) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

/// Where the comment or the quoted text that starts at `at` ends, or `at` when none starts there. An unended
/// one runs to the end of the statement.
std::size_t pastCommentOrQuote(std::string_view sql, std::size_t at) {
    const auto endOr = [&](std::size_t found, std::size_t length) {
        return found == std::string_view::npos ? sql.size() : found + length;
    };
    if (sql.substr(at, 2) == "--") return endOr(sql.find('\n', at), 1);
    if (sql.substr(at, 2) == "/*") return endOr(sql.find("*/", at + 2), 2);
    const char open = sql[at];
    if (std::string_view("'\"`[").find(open) == std::string_view::npos) return at;
    const char close = open == '[' ? ']' : open;
    std::size_t end = sql.find(close, at + 1);
    // Inside quotes a doubled quote stands for one; brackets have no such escape.
    while (close != ']' && end != std::string_view::npos && end + 1 < sql.size() && sql[end + 1] == close) {
        end = sql.find(close, end + 2);
    }
    return endOr(end, 1);
}

bool isWordByte(unsigned char byte) {
    return std::isalnum(byte) || byte == '_' || byte == '$' || byte >= 0x80;
}

/// Whether the statement holds the keyword CHECK, in any case, outside its comments and quoted names and
/// text. SQLite tells of no check constraint in any other way.
bool hasCheck(std::string_view sql) {
    for (std::size_t at = 0; at < sql.size();) {
        if (const std::size_t past = pastCommentOrQuote(sql, at); past != at) {
            at = past;
        } else if (isWordByte(sql[at])) {
            const std::size_t start = at;
            while (at < sql.size() && isWordByte(sql[at])) ++at;
            if (upper(std::string(sql.substr(start, at - start))) == "CHECK") return true;
        } else {
            ++at;
        }
    }
    return false;
}

}  // namespace

int readLayout(sqlite3* database, StoreLayout& layout) {
    int tables = 0;
    bool foreign = false;
    // What is named kv, and what belongs to it but its indexes.
    const char* const objects =
        "SELECT type, sql FROM sqlite_schema WHERE name = 'kv' COLLATE NOCASE OR "
        "(tbl_name = 'kv' COLLATE NOCASE AND type <> 'index')";
    int code = eachRow(database, objects, [&](sqlite3_stmt* row) {
        const bool plain = textOf(row, 0) == "table" && !hasCheck(textOf(row, 1));
        tables += plain;
        foreign |= !plain;
    });
    if (code != SQLITE_OK) return code;
    if (tables == 0 && !foreign) {
        layout = StoreLayout::Absent;
        return SQLITE_OK;
    }
    layout = StoreLayout::Other;
    if (foreign || tables != 1) return SQLITE_OK;

    // A virtual table runs a module's code on every write, and a strict one refuses a key or a value of
    // another type than its column's.
    std::string kind;
    code = stepOnce(database,
                    "SELECT type || ',' || strict FROM pragma_table_list('kv') WHERE schema = 'main'", kind);
    if (code != SQLITE_OK || kind != "table,0") return code;

    int columns = 0;
    bool keyFits = false;
    bool valueFits = false;
    code = eachRow(
        database, "SELECT lower(name), type, hidden FROM pragma_table_xinfo('kv')", [&](sqlite3_stmt* row) {
            ++columns;
            const std::string name = textOf(row, 0);
            const Affinity affinity = affinityOf(textOf(row, 1));
            const bool shown = sqlite3_column_int(row, 2) == 0;
            keyFits |= shown && name == "key" && (affinity == Affinity::Text || affinity == Affinity::Blob);
            valueFits |= shown && name == "value" && affinity == Affinity::Blob;
        });
    if (code != SQLITE_OK || columns != 2 || !keyFits || !valueFits) return code;

    // Every index is on the whole key alone, compared byte for byte, and one of them is unique. Any other
    // would run its expressions or collations on every write, and may refuse it. A key that is the row's
    // number has no index, and takes no text.
    int uniqueKeyIndexes = 0;
    bool otherIndex = false;
    const char* const indexes =
        "SELECT i.\"unique\", i.partial, (SELECT count(*) FROM pragma_index_xinfo(i.name) WHERE key), "
        "(SELECT count(*) FROM pragma_index_xinfo(i.name) WHERE key AND lower(name) = 'key' AND "
        "upper(coll) = 'BINARY') "
        "FROM pragma_index_list('kv') AS i";
    code = eachRow(database, indexes, [&](sqlite3_stmt* row) {
        const bool onKey = sqlite3_column_int(row, 1) == 0 && sqlite3_column_int(row, 2) == 1 &&
                           sqlite3_column_int(row, 3) == 1;
        otherIndex |= !onKey;
        uniqueKeyIndexes += onKey && sqlite3_column_int(row, 0) != 0;
    });
    if (code != SQLITE_OK || otherIndex || uniqueKeyIndexes == 0) return code;

    // A key of any other storage class, a blob of the same bytes too, is never equal to the text that a read
    // looks for, and a write of that text would add a second row beside it.
    std::string otherKeys;
    code = stepOnce(database, "SELECT count(*) FROM (SELECT 1 FROM kv WHERE typeof(key) <> 'text' LIMIT 1)",
                    otherKeys);
    if (code == SQLITE_OK) layout = otherKeys == "0" ? StoreLayout::Sound : StoreLayout::OtherKeys;
    return code;
}

}  // namespace engine
