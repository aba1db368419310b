#include "engine/io/detail/StoreLayout.h"

#include <algorithm>
#include <cctype>
#include <string>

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

}  // namespace

int readLayout(sqlite3* database, StoreLayout& layout) {
    int tables = 0;
    bool foreign = false;
    // What is named kv, and what belongs to it but its indexes.
    const char* const objects =
        "SELECT type, sql FROM sqlite_schema WHERE name = 'kv' COLLATE NOCASE OR "
        "(tbl_name = 'kv' COLLATE NOCASE AND type <> 'index')";
    int code = eachRow(database, objects, [&](sqlite3_stmt* row) {
        const std::string sql = upper(textOf(row, 1));
        const bool plain = textOf(row, 0) == "table" && !sql.starts_with("CREATE VIRTUAL") &&
                           sql.find("CHECK") == std::string::npos;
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

    // A strict table refuses a key or a value of another type than its column's.
    std::string strict;
    code = stepOnce(database, "SELECT strict FROM pragma_table_list('kv')", strict);
    if (code != SQLITE_OK || strict != "0") return code;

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
    if (code == SQLITE_OK && !otherIndex && uniqueKeyIndexes > 0) layout = StoreLayout::Sound;
    return code;
}

}  // namespace engine
