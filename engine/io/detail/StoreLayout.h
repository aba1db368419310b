#pragma once

#include <sqlite3.h>

namespace engine {

/// What the store's file holds as its table.
enum class StoreLayout {
    Absent,  ///< no table yet, as in a new file
    Sound,
    Other,      ///< a table, view or trigger that could lose or refuse what is written
    OtherKeys,  ///< the table, with keys that are not text, as another program may write them: the game
                ///< looks for its records by text, and would find none of them
};

/// Reads into `layout` whether the table keeps one value of any bytes for each key, whatever is written: a
/// real table `kv` of the two columns, its key unique as it is compared, its value without a check or a
/// conversion, and nothing else that acts on it. Then whether every key in it is text, as the game writes
/// it. SQLite's code of a failure, or SQLITE_OK.
int readLayout(sqlite3* database, StoreLayout& layout);

}  // namespace engine
