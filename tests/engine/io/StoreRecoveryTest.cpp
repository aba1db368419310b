/*
 * Exercises how a key-value store kept in an SQLite file survives damage, interrupted replacement,
 * full or read-only disks and files altered by other programs. A typical test builds a file in a
 * scratch folder, opens a Store on it, and checks the condition it reports, the records it still
 * gives and the copies left beside it. Many then open the path again, because what one run has
 * told or written decides what the next one reports. Steps that may end the process or block for
 * ever run in a child process. The replacement hook is static and takes just a step name, so the
 * functions hooked into it read their settings from variables of the file, which must be set
 * before the store is opened.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/StoreFiles.h"

using namespace engine;
using namespace std::literals;
using test::namesIn;
using test::runSql;
using test::setImmutable;
namespace fs = std::filesystem;

namespace {

// A played store takes three pages of this size: the schema, the table and the key index. The
// tests reach the index by its offset, 2 * 4096 = 8192, so the size must agree with the one the
// store's file uses.
constexpr std::size_t kPageSize = 4096;

/// The kept copies of the store in the folder, by name.
std::vector<std::string> copiesIn(const std::string& folder) {
    // The name is appended straight to the folder, so the folder must end in a separator. The
    // names come sorted, and so do the copies.
    std::vector<std::string> copies;
    for (const std::string& name : namesIn(folder)) {
        // Both ends of the name are checked, so that a file belonging to a copy, such as its
        // "-wal" log, is not counted as a copy of its own.
        if (name.starts_with("store.damaged-") && name.ends_with(".db")) copies.push_back(folder + name);
    }
    return copies;
}

/// The records of a player who has played a while, as the game keeps them.
const std::map<std::string, std::string>& playedRecords() {
    // The values come to 310 + 3 + 120 + 64 + 2 = 499 bytes, so they fit one table page and the
    // file stays at three pages. The three-byte value holds a zero byte, which the string literal
    // suffix keeps, and a byte that is not valid UTF-8, so that a store that treated values as
    // text would fail the comparison.
    static const std::map<std::string, std::string> records = {
        {"WllucA1", std::string(310, 'a')}, {"WllucA2", "\0\xff\x01"s}, {"WllucB1", std::string(120, 'b')},
        {"WllucC1", std::string(64, 'c')},  {"device", "id"},
    };
    return records;
}

// Uses EXPECT and not ASSERT, so a refused write is reported with its key and the remaining
// records are still written.
void savePlayedRecords(Store& store) {
    for (const auto& [key, value] : playedRecords()) EXPECT_TRUE(store.set(key, value)) << key;
}

/// Overwrites the key index of a store that was played, its third page, with random bytes.
void overwriteKeyIndex(const std::string& path) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string page(kPageSize, '\0');
    for (char& byte : page) byte = static_cast<char>(random());
    // Opening for both reading and writing keeps the present contents. Opening for output alone
    // would truncate the file and lose the schema and table pages that the rescue is to read.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(2 * kPageSize);
    file.write(page.data(), static_cast<std::streamsize>(page.size()));
}

/// A played store whose key index is overwritten with random bytes. Its bytes.
std::string makeDamagedStore(const std::string& path) {
    {
        // The inner scope ends this store before the file is measured and overwritten from
        // outside.
        Store played(path);
        savePlayedRecords(played);
    }
    // Guards the offset used in the next step: with another size, the third page might not be the
    // whole key index, and the tests would damage something else than they say.
    EXPECT_EQ(fs::file_size(path), 3 * kPageSize);
    overwriteKeyIndex(path);
    // Read after the overwriting, so that a kept copy can be compared with the damaged file byte
    // for byte.
    return files().read(path).value();
}

// Reads through get, so it proves that records are found by key and not merely present in the
// file. The text passed in tells apart the several calls one test may make.
void expectPlayedRecords(Store& store, const std::string& when) {
    for (const auto& [key, value] : playedRecords()) EXPECT_EQ(store.get(key), value) << key << ' ' << when;
}

/// The step of a replacement at which the process is to end.
std::string_view stopAt;

// _exit skips destructors and exit handlers, so the files stay exactly as the replacement left
// them at that step, as when the process is killed. At other steps this returns and the
// replacement goes on.
void endAtTheStep(std::string_view step) {
    if (step == stopAt) _exit(0);
}

}  // namespace

// A replacement is ended after each of its four reported steps, and the next launch must reach the
// same result from whatever lies in the folder: five records carried, copies equal to the damaged
// file, no new file left over, and a notice that lasts until it is acknowledged.
TEST(StoreReplacement, AReplacementCutShortAtAnyStepLosesNoRecordAndIsToldOnce) {
    clock::simulate();
    for (const std::string_view step : {"built"sv, "kept"sv, "cleared"sv, "renamed"sv}) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        const std::string damaged = makeDamagedStore(path);

        // The replacement runs in a child, which alone sets the hook and the step. The parent's
        // own opens further down therefore run to their end.
        const pid_t run = fork();
        ASSERT_GE(run, 0);
        if (run == 0) {
            stopAt = step;
            Store::afterReplacementStep = endAtTheStep;
            // Opening is enough to start the replacement. If the constructor returns, the step was
            // not reported, and the exit code 1 on the next line tells the parent so.
            const Store replacing(path);
            _exit(1);
        }
        int status = 0;
        waitpid(run, &status, 0);
        // Code 0 comes from the hook alone, so this proves that the child really stopped at the
        // step. Without it, a renamed step would leave the test passing on an ordinary
        // replacement.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << step;

        // Before the rename the next launch finds the same damage and replaces it; after, the new store.
        Store next(path);
        EXPECT_EQ(next.condition(), Store::Condition::Replaced) << step;
        EXPECT_EQ(next.carriedRecords(), playedRecords().size()) << step;
        EXPECT_TRUE(next.replacementUntold()) << step;
        expectPlayedRecords(next, std::string(step));
        const std::vector<std::string> copies = copiesIn(folder.path());
        // More than one copy is accepted here, since the child may have kept one before it ended.
        // What matters is that there is at least one and that each holds the damaged bytes
        // unchanged.
        EXPECT_FALSE(copies.empty()) << step;
        for (const std::string& copy : copies) EXPECT_EQ(files().read(copy), damaged) << copy;
        EXPECT_FALSE(files().exists(path + ".new")) << step;

        next.replacementTold();
        EXPECT_FALSE(next.replacementUntold()) << step;
        // The acknowledgement must have reached the file: a store opened afterwards reports a
        // sound state and has nothing more to tell, though the records are the same.
        Store told(path);
        EXPECT_EQ(told.condition(), Store::Condition::Sound) << step;
        EXPECT_FALSE(told.replacementUntold()) << step;
        expectPlayedRecords(told, "told");
    }
}

// With no room for a copy, the damaged file must stay as it is and its records are served from
// memory. Replacement waits for a write that finds room, and that write must succeed in the same
// call.
TEST(StoreReplacement, ADamagedStoreOnAFullDiskIsReadFromMemoryAndReplacedAtTheFirstWriteWithRoom) {
    clock::simulate();
    test::FailingDisk disk;
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    const std::string damaged = makeDamagedStore(path);
    // Taken before the disk fills, so that the comparison after the first run shows that the
    // failed attempt left no partial file behind.
    const std::set<std::string> names = namesIn(folder.path());
    disk.setFull(true);
    {
        Store full(path);
        EXPECT_EQ(full.condition(), Store::Condition::Unusable);
        EXPECT_TRUE(full.copyWaitsForRoom());
        EXPECT_FALSE(full.replacementUntold());
        expectPlayedRecords(full, "full");
        // A refused write must not change what the store gives: the read two lines on still
        // expects the old value, so the caller cannot mistake an unsaved value for a saved one.
        EXPECT_FALSE(full.set("WllucA1", "newer"));
        EXPECT_EQ(full.lastWriteFailure(), Store::WriteFailure::NoSpace);
        EXPECT_EQ(full.get("WllucA1"), playedRecords().at("WllucA1"));
    }
    EXPECT_EQ(namesIn(folder.path()), names);
    EXPECT_EQ(files().read(path), damaged);

    // Opened while the disk is still full, so that room appears during the life of one store. The
    // first write afterwards has to keep the copy, replace the file and store the value, in that
    // order of need.
    Store later(path);
    EXPECT_FALSE(later.set("WllucA1", "newer"));
    disk.setFull(false);
    EXPECT_TRUE(later.set("WllucA1", "newer"));
    EXPECT_EQ(later.lastWriteFailure(), Store::WriteFailure::None);
    EXPECT_EQ(later.condition(), Store::Condition::Replaced);
    EXPECT_FALSE(later.copyWaitsForRoom());
    // Counts the records rescued from the damaged file, not the writes made since. The new value
    // for WllucA1 overwrites a carried record and leaves the count at five.
    EXPECT_EQ(later.carriedRecords(), playedRecords().size());
    EXPECT_TRUE(later.replacementUntold());
    // ASSERT ends the test here if there is no copy, since the next line takes the first element.
    ASSERT_EQ(copiesIn(folder.path()).size(), 1u);
    EXPECT_EQ(files().read(copiesIn(folder.path())[0]), damaged);

    // The replacement has not been acknowledged, so a new launch still reports it, while the value
    // written after it is read from the new file.
    Store restarted(path);
    EXPECT_EQ(restarted.condition(), Store::Condition::Replaced);
    EXPECT_EQ(restarted.get("WllucA1"), "newer");
    EXPECT_EQ(restarted.get("WllucB1"), playedRecords().at("WllucB1"));
}

// One store object passes through three states of the disk without being reopened: read-only,
// writable, and full. Each refusal must name its own reason, and a write that succeeds must clear
// the reason left by the one before.
TEST(StoreReplacement, AStoreThatMayNotBeWrittenIsReadAndWrittenOnceItMay) {
    test::FailingDisk disk;
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    // The temporary store ends with this statement, so the bytes read next are those of a file
    // that no store holds open.
    ASSERT_TRUE(Store(path).set("coins", "560"));
    const std::string bytes = files().read(path).value();

    disk.setReadOnly(true);
    Store store(path);
    EXPECT_EQ(store.condition(), Store::Condition::ReadOnly);
    EXPECT_EQ(store.get("coins"), "560");
    EXPECT_FALSE(store.set("coins", "580"));
    EXPECT_EQ(store.lastWriteFailure(), Store::WriteFailure::NotPermitted);
    EXPECT_EQ(files().read(path), bytes);

    disk.setReadOnly(false);
    EXPECT_TRUE(store.set("coins", "580"));
    // The condition follows the first write that succeeds, not the change of the disk: nothing
    // tells the store that it may write again until it tries.
    EXPECT_EQ(store.condition(), Store::Condition::Sound);
    EXPECT_EQ(store.lastWriteFailure(), Store::WriteFailure::None);
    // A second store reads the value from the file, which shows that the write reached the disk
    // and not just the memory of the first one.
    EXPECT_EQ(Store(path).get("coins"), "580");

    // A disk that fills in mid-run says so, and takes the write once it has room.
    disk.setFull(true);
    EXPECT_FALSE(store.set("coins", "600"));
    EXPECT_EQ(store.lastWriteFailure(), Store::WriteFailure::NoSpace);
    disk.setFull(false);
    EXPECT_TRUE(store.set("coins", "600"));
    EXPECT_EQ(Store(path).get("coins"), "600");
}

// A store that could not read its file knows nothing of the records in it. If it began to write as
// soon as the disk allowed, a game that had started with no records could put a new player's over
// the old ones, so refusal has to last for the life of that object.
TEST(StoreReplacement, AStoreThatCouldNotBeReadAtLaunchIsNeverWrittenInThatRun) {
    test::FailingDisk disk;
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    // Forty values of 1000 bytes fill some ten pages, far more than the cache of two pages set for
    // the writer, so its update must spill into the file before any commit.
    constexpr int kRecords = 40;
    {
        Store played(path);
        for (int record = 0; record < kRecords; ++record) {
            played.set(fmt::format("record{}", record), std::string(1000, 'p'));
        }
    }
    // A writer that dies after its change has spilled into the file leaves a journal that must be rolled
    // back before anything in the file can be read.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        // The update sets each value to zeros and is not committed. The file then holds changed
        // pages and the journal their former contents, which makes any record that was not rolled
        // back easy to tell from the original.
        sqlite3_exec(database, "PRAGMA cache_size = 2; BEGIN; UPDATE kv SET value = zeroblob(1000)", nullptr,
                     nullptr, nullptr);
        _exit(0);
    }
    waitpid(writer, nullptr, 0);
    // Confirms that the writer left its journal. Without one, the file would be readable and the
    // rest of the test would prove nothing.
    ASSERT_TRUE(files().exists(path + "-journal"));
    const std::string bytes = files().read(path).value();
    const std::string journal = files().read(path + "-journal").value();
    const std::set<std::string> names = namesIn(folder.path());

    // Rolling back needs to write to the file, so on a read-only disk SQLite cannot bring it to a
    // state that may be read.
    disk.setReadOnly(true);
    Store store(path);
    EXPECT_EQ(store.condition(), Store::Condition::Unopenable);
    EXPECT_FALSE(store.get("record0"));
    EXPECT_FALSE(store.set("record0", "new player"));
    disk.setReadOnly(false);
    // The disk can be written again, yet this store still refuses both the record and a copy. The
    // checks that follow show that the file, its journal and the folder are untouched.
    EXPECT_FALSE(store.set("record0", "new player"));
    EXPECT_FALSE(store.keepDamagedCopy("unread"));
    EXPECT_EQ(files().read(path), bytes);
    EXPECT_EQ(files().read(path + "-journal"), journal);
    EXPECT_EQ(namesIn(folder.path()), names);

    // A fresh open can roll the journal back, so the file turns out sound, and all forty records
    // have the values from before the interrupted update.
    Store next(path);
    EXPECT_EQ(next.condition(), Store::Condition::Sound);
    for (int record = 0; record < kRecords; ++record) {
        EXPECT_EQ(next.get(fmt::format("record{}", record)), std::string(1000, 'p')) << record;
    }
}

namespace {

// One way to lay out the database, with whether the store is to take it as it stands. A layout
// that is not sound must be replaced and leave one copy.
struct Layout {
    const char* sql;
    bool sound;
};

/// Opens a store of each layout: a sound one as it is, any other replaced, and either then keeps every
/// value under its own key.
void expectLayouts(std::span<const Layout> layouts) {
    for (const auto& [sql, sound] : layouts) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        // The file is made by plain SQL and not by a store, so that the store meets a table it did
        // not create.
        runSql(path, sql);

        Store store(path);
        EXPECT_EQ(store.condition(), sound ? Store::Condition::Sound : Store::Condition::Replaced) << sql;
        EXPECT_EQ(copiesIn(folder.path()).size(), sound ? 0u : 1u) << sql;
        // Also called for sound layouts, where there is nothing to tell. For the replaced ones it
        // is needed, since an untold replacement would make the reopened store report Replaced.
        store.replacementTold();
        // The keys differ in case alone, so a table that ignores case would merge them. Writing
        // "key" twice shows that a second value takes the place of the first, and the zero byte
        // and 0xff show that values are kept as bytes.
        EXPECT_TRUE(store.set("Key", "\0\xff"s) && store.set("key", "old") && store.set("key", "new")) << sql;
        Store reopened(path);
        EXPECT_EQ(reopened.condition(), Store::Condition::Sound) << sql;
        EXPECT_EQ(reopened.get("key"), "new") << sql;
        EXPECT_EQ(reopened.get("Key"), "\0\xff"s) << sql;
    }
}

}  // namespace

// A table is judged by what it would do to later writes, not by whether it can be read now. Being
// empty, these tables hold no bad record: a layout is refused because some key or value could be
// rejected, changed, merged or stored twice.
TEST(StoreReplacement, OnlyATableThatKeepsOneValueOfAnyBytesForEachKeyIsSound) {
    clock::simulate();
    // An integer key cannot take text, a NOCASE key would merge "Key" with "key", and a unique
    // value would refuse the same value under two keys. The partial index keeps only keys above
    // 'm' unique, so "coins" could be stored twice. An index on json(value) fails for values that
    // are not JSON. A further plain index, other letter case in the names, or a table without
    // rowids does no harm.
    const Layout kLayouts[] = {
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB)", true},
        {"CREATE TABLE kv(key TEXT UNIQUE, value)", true},
        {"CREATE TABLE KV(Key TEXT NOT NULL PRIMARY KEY, Value BLOB NOT NULL) WITHOUT ROWID", true},
        {"CREATE TABLE kv(key TEXT, value BLOB)", false},
        {"CREATE TABLE kv(key INTEGER PRIMARY KEY, value BLOB)", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB CHECK(length(value) < 4))", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY COLLATE NOCASE, value BLOB)", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB UNIQUE)", false},
        {"CREATE TABLE kv(key TEXT, value BLOB); CREATE UNIQUE INDEX some ON kv(key) WHERE key > 'm'", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB, since INTEGER NOT NULL)", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); "
         "CREATE TRIGGER keep BEFORE INSERT ON kv BEGIN SELECT RAISE(IGNORE); END",
         false},
        {"CREATE TABLE data(key TEXT PRIMARY KEY, value BLOB); CREATE VIEW kv AS SELECT * FROM data", false},
        {"CREATE TABLE kv(key TEXT COLLATE binary PRIMARY KEY, value BLOB)", true},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); CREATE INDEX plain ON kv(key)", true},
        {"CREATE TABLE kv(key BLOB PRIMARY KEY, value BLOB) STRICT", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); CREATE INDEX shape ON kv(json(value))", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); "
         "CREATE INDEX some ON kv(key) WHERE json(value) NOT NULL",
         false},
        {"CREATE VIRTUAL TABLE kv USING fts5(key, value)", false},
    };
    expectLayouts(kLayouts);
}

// SQLite keeps the text of a table's definition, so a constraint has to be told from the same word
// inside comments, quoted text and quoted names. Both mistakes matter: a false find replaces a
// good store, and a missed one leaves a table that refuses some values.
TEST(StoreReplacement, ACheckIsFoundHoweverItIsWrittenAndNeverInACommentOrQuotedText) {
    clock::simulate();
    const Layout kLayouts[] = {
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB /* checked by hand */)", true},
        {"CREATE TABLE kv(key TEXT /* CHECK */ PRIMARY KEY, -- check(key > 'a')\n value BLOB)", true},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY DEFAULT 'check(1)', value BLOB DEFAULT 'it''s check')", true},
        {"CREATE TABLE kv(key TEXT CONSTRAINT \"check \"\" key\" PRIMARY KEY, value BLOB CONSTRAINT [check] "
         "NOT NULL)",
         true},
        {"CREATE TABLE kv(key TEXT CONSTRAINT `check` PRIMARY KEY, value BLOB CONSTRAINT checked NOT NULL)",
         true},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB, check(length(value) < 4))", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB CONSTRAINT small Check (length(value) < 4))",
         false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB/**/CHECK(length(value) < 4))", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB DEFAULT '/*' CHECK(length(value) < 4))", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB DEFAULT '--' CHECK(length(value) < 4))", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB DEFAULT 'x''' CHECK(length(value) < 4))", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB /* ' */ CHECK(length(value) < 4))", false},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, -- '\n value BLOB CHECK(length(value) < 4))", false},
    };
    expectLayouts(kLayouts);
}

// SQLite holds a blob key and a text key of the same bytes to be different, and a text column does
// not turn blobs into text. The rows are intact, but a lookup by text would miss them and a write
// would add a second row, so the store is replaced with text keys.
TEST(StoreReplacement, APlayedStoreWhoseKeysAnotherProgramRewroteAsBlobsIsCarriedUnderTheirText) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    {
        Store played(path);
        savePlayedRecords(played);
    }
    // As a program that hands its library the bytes of each key writes them.
    runSql(path, "UPDATE kv SET key = CAST(key AS BLOB)");
    const std::string bytes = files().read(path).value();

    {
        Store store(path);
        EXPECT_EQ(store.condition(), Store::Condition::Replaced);
        EXPECT_TRUE(store.replacementUntold());
        EXPECT_EQ(store.carriedRecords(), playedRecords().size());
        expectPlayedRecords(store, "carried");
        // The copy must have the blob keys as they were, so its bytes are compared with the file
        // as the other program left it.
        ASSERT_EQ(copiesIn(folder.path()).size(), 1u);
        EXPECT_EQ(files().read(copiesIn(folder.path()).front()), bytes);
        store.replacementTold();
        EXPECT_TRUE(store.set("WllucA1", "later"));
    }
    // The told replacement is now an ordinary store: it opens as sound, keeps the later write, and
    // no second copy appears.
    Store next(path);
    EXPECT_EQ(next.condition(), Store::Condition::Sound);
    EXPECT_EQ(next.get("WllucA1"), "later");
    EXPECT_EQ(next.get("device"), "id");
    EXPECT_EQ(copiesIn(folder.path()).size(), 1u);
}

namespace {

// A table with its rows, the records the store must give for it, and whether opening it is to end
// in a replacement.
struct KeyRows {
    const char* sql;
    std::map<std::string, std::string> values;  ///< every record that the store then gives
    bool replaced;
};

}  // namespace

// Keys that are not text are carried under the text of their bytes. Where that text is already a
// key of its own, the two rows become one, and the value under the text key stays whichever row
// came first.
TEST(StoreReplacement, AKeyOfAnyOtherStorageClassIsCarriedAsTheTextOfItsBytesAndATextKeyWinsOverIt) {
    clock::simulate();
    // In the first case the key column has no type, so 7 and 1.5 stay numbers and are carried as
    // "7" and "1.5". A NULL key has no text to be carried under, so its row is dropped. In the
    // third case three rows become two: "coins" exists as text with 560 and as a blob with 540,
    // and 560 stays. The fourth case inserts that pair in the reverse order and expects the same.
    const KeyRows kCases[] = {
        {"CREATE TABLE kv(key UNIQUE, value); "
         "INSERT INTO kv VALUES(7, 'seven'), (1.5, 'half'), ('name', 'Zoe')",
         {{"7", "seven"}, {"1.5", "half"}, {"name", "Zoe"}},
         true},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); "
         "INSERT INTO kv VALUES(NULL, 'lost'), ('name', 'Zoe')",
         {{"name", "Zoe"}},
         true},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); "
         "INSERT INTO kv VALUES('coins', '560'), (CAST('coins' AS BLOB), '540'), "
         "(CAST('name' AS BLOB), 'Zoe')",
         {{"coins", "560"}, {"name", "Zoe"}},
         true},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); "
         "INSERT INTO kv VALUES(CAST('coins' AS BLOB), '540'), ('coins', '560')",
         {{"coins", "560"}},
         true},
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB) WITHOUT ROWID; "
         "INSERT INTO kv VALUES(CAST('coins' AS BLOB), '540'), ('name', 'Zoe')",
         {{"coins", "540"}, {"name", "Zoe"}},
         true},
        // A value that another program wrote as text, or as a number, is read as its bytes, as before.
        {"CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); "
         "INSERT INTO kv VALUES('coins', '560'), ('level', 3)",
         {{"coins", "560"}, {"level", "3"}},
         false},
    };
    for (const auto& [sql, values, replaced] : kCases) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        runSql(path, sql);
        const std::string bytes = files().read(path).value();

        {
            Store store(path);
            EXPECT_EQ(store.condition(), replaced ? Store::Condition::Replaced : Store::Condition::Sound)
                << sql;
            // The count is checked for replaced stores alone. It counts records after equal keys
            // have been merged, which is why it is compared with the expected values and not with
            // the rows inserted.
            if (replaced) {
                EXPECT_EQ(store.carriedRecords(), values.size()) << sql;
            }
            for (const auto& [key, value] : values) EXPECT_EQ(store.get(key), value) << key << ' ' << sql;
            const std::vector<std::string> copies = copiesIn(folder.path());
            EXPECT_EQ(copies.size(), replaced ? 1u : 0u) << sql;
            if (replaced && !copies.empty()) {
                EXPECT_EQ(files().read(copies.front()), bytes) << sql;
            }
            store.replacementTold();
        }
        // Reads the replacement from its file in a new store, so the result does not rest on what
        // the first store held in memory.
        Store reopened(path);
        EXPECT_EQ(reopened.condition(), Store::Condition::Sound) << sql;
        for (const auto& [key, value] : values) EXPECT_EQ(reopened.get(key), value) << key << ' ' << sql;
    }
}

// In WAL mode the newest commits may lie in the "-wal" file and not in the database file. A rescue
// or a copy that took the database file alone would lose them without any error.
TEST(StoreReplacement, AStoreInWalModeIsCarriedWithWhatItsLogHolds) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    {
        Store played(path);
        savePlayedRecords(played);
        // Stored before the switch to WAL, so the file itself holds 400 and the log later holds
        // 300. Reading 300 after the rescue proves that the log was taken into account.
        ASSERT_TRUE(played.set("coins", "400"));
    }
    // Another program switches the file to a write-ahead log and stays connected, reading, so that no close
    // folds the log into the file: the game's later saves stay in the log.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Closes the other connection on each way out of the test, including a failed ASSERT. It is
    // declared before the stores that follow, so it outlives them and keeps the log from being
    // folded when they close.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connected(other, sqlite3_close);
    const auto otherRuns = [other](const char* sql) {
        return sqlite3_exec(other, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    ASSERT_TRUE(otherRuns("PRAGMA journal_mode = WAL; BEGIN; SELECT count(*) FROM kv"));
    {
        Store played(path);
        ASSERT_EQ(played.condition(), Store::Condition::Sound);
        ASSERT_TRUE(played.set("coins", "300"));
    }
    // COMMIT ends the old read before the insert, because a connection that reads an older state
    // of the log may not write from it. The blob key inserted here is what makes the store
    // unsound.
    ASSERT_TRUE(otherRuns("COMMIT; INSERT INTO kv VALUES(X'4f74686572417070', X'68656c6c6f')"));
    const std::string log = files().read(path + "-wal").value();

    Store store(path);
    ASSERT_EQ(store.condition(), Store::Condition::Replaced);
    // The two beyond the five played records are "coins" and the other program's record, which is
    // read back below as "OtherApp".
    EXPECT_EQ(store.carriedRecords(), playedRecords().size() + 2);
    expectPlayedRecords(store, "carried from the log");
    EXPECT_EQ(store.get("coins"), "300");
    EXPECT_EQ(store.get("OtherApp"), "hello");
    // The copy keeps the log as it was, unfolded.
    const std::vector<std::string> copies = copiesIn(folder.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(files().read(copies[0] + "-wal"), log);
    // The log has to leave along with the old file. SQLite finds a log by the name of its
    // database, so one left here would be taken to belong to the new store.
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

// Keys of two encodings meet in one table: the text keys are UTF-16 in the file, while the blob
// key holds single-byte letters. Treating them alike would spoil one kind, as the five bytes of
// "music" do not even make whole UTF-16 units, and the raw bytes of "coins" are not its UTF-8
// text.
TEST(StoreReplacement, AUtf16StoreWithOneBlobKeyKeepsItsTextRecordsAndTheBlobOne) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    // Another program made the file in UTF-16; the open takes it for sound while every key is text.
    runSql(path,
           "PRAGMA encoding = 'UTF-16le'; CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); "
           "INSERT INTO kv VALUES('coins', X'343030'), ('name', X'5A6F65'), ('title', 'Zo\u00eb')");
    {
        Store sound(path);
        ASSERT_EQ(sound.condition(), Store::Condition::Sound);
        EXPECT_EQ(sound.get("coins"), "400");
        // A value written as text reads as its text in UTF-8, not as the file's UTF-16.
        EXPECT_EQ(sound.get("title"), "Zo\u00eb");
    }
    // The bytes of "music", as a program that hands its library bytes writes them.
    runSql(path, "INSERT INTO kv VALUES(X'6D75736963', X'6F6E')");

    // The one blob key turns a store that was sound into one to be replaced. The count is the
    // three text records and the new one.
    Store store(path);
    EXPECT_EQ(store.condition(), Store::Condition::Replaced);
    EXPECT_EQ(store.carriedRecords(), 4u);
    EXPECT_EQ(store.get("coins"), "400");
    EXPECT_EQ(store.get("name"), "Zoe");
    EXPECT_EQ(store.get("title"), "Zo\u00eb");
    EXPECT_EQ(store.get("music"), "on");
}

// Neither a directory nor a dangling link can be opened as a database, and neither is the store's
// to move aside. The store must report that it cannot open, and leave the folder as it found it.
TEST(StoreReplacement, AStoreThatIsNoFileIsNeitherMovedNorWritten) {
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    const std::pair<const char*, std::function<void()>> kThings[] = {
        {"a directory", [&] { fs::create_directory(path); }},
        {"a link into a missing folder", [&] { fs::create_symlink(folder.path("gone/store.db"), path); }},
    };
    for (const auto& [thing, make] : kThings) {
        make();
        const std::set<std::string> names = namesIn(folder.path());
        // The second launch would show a change that the first one made, such as a file created
        // where the thing stood.
        for (int launch = 0; launch < 2; ++launch) {
            Store store(path);
            EXPECT_EQ(store.condition(), Store::Condition::Unopenable) << thing;
            EXPECT_FALSE(store.get("key")) << thing;
            EXPECT_FALSE(store.set("key", "value")) << thing;
            EXPECT_FALSE(store.keepDamagedCopy("unread")) << thing;
        }
        EXPECT_EQ(namesIn(folder.path()), names) << thing;
        // Creating the store through the link would have needed this folder, so its absence shows
        // that the link was not followed to make one.
        EXPECT_FALSE(fs::exists(folder.path("gone"))) << thing;
        // The link is tested first because its target is missing, and is_empty throws for a path
        // that does not exist.
        EXPECT_TRUE(fs::is_symlink(path) || fs::is_empty(path)) << thing;
        // Clears the name for the next thing, since both use the same scratch folder.
        fs::remove(path);
    }
}

// Here SQLite finds the file sound, and it is the game that cannot decode a record. Asking for a
// copy must keep the file once, and start the same notice that a replacement would.
TEST(StoreReplacement, ACopyIsKeptOnceForADamagedRecordAndToldUntilThePlayerHasReadIt) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    {
        Store played(path);
        savePlayedRecords(played);
    }
    const std::string bytes = files().read(path).value();
    {
        Store store(path);
        ASSERT_EQ(store.condition(), Store::Condition::Sound);
        EXPECT_FALSE(store.replacementUntold());
        EXPECT_TRUE(store.keepDamagedCopy("WllucA1 does not decode"));
        // The second request for the same damage succeeds without a further copy; the count of one
        // below depends on it.
        EXPECT_TRUE(store.keepDamagedCopy("WllucA1 does not decode"));
        EXPECT_EQ(store.condition(), Store::Condition::Replaced);
        EXPECT_EQ(store.carriedRecords(), playedRecords().size());
        EXPECT_TRUE(store.replacementUntold());
        ASSERT_EQ(copiesIn(folder.path()).size(), 1u);
        EXPECT_EQ(files().read(copiesIn(folder.path())[0]), bytes);
        // Written after the copy was kept, so the record that would not decode survives there when
        // defaults take its place in the store.
        EXPECT_TRUE(store.set("WllucA1", "defaults"));
    }
    // The run ended before the player was told.
    {
        Store next(path);
        // The copy, the count and the untold notice were recorded in the store's files, so they
        // outlast the run. The count still speaks of the time of the copy.
        EXPECT_EQ(next.condition(), Store::Condition::Replaced);
        EXPECT_EQ(next.carriedRecords(), playedRecords().size());
        EXPECT_TRUE(next.replacementUntold());
        EXPECT_EQ(next.get("WllucA1"), "defaults");
        next.replacementTold();
    }
    Store told(path);
    EXPECT_EQ(told.condition(), Store::Condition::Sound);
    EXPECT_FALSE(told.replacementUntold());
    EXPECT_EQ(copiesIn(folder.path()).size(), 1u);
}

// Naming the damaged keys lets a copy be matched by those records instead of by the whole file.
// Other records may change between runs without a new copy each time, while new damage in a named
// record still calls for one.
TEST(StoreReplacement, ACopyThatHoldsTheDamagedRecordsServesEveryLaterRunUntilTheyAreMended) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    {
        Store played(path);
        savePlayedRecords(played);
        ASSERT_TRUE(played.set("WllucA1", "damaged"));
        EXPECT_TRUE(played.keepDamagedCopy("WllucA1 does not decode", {"WllucA1"}));
        // The run writes other records, and ends before the damage is mended.
        ASSERT_TRUE(played.set("WllucB1", "later"));
    }
    {
        Store next(path);
        // The file no longer equals the copy, because WllucB1 was rewritten, but both hold
        // "damaged" under WllucA1, so the existing copy is enough.
        EXPECT_TRUE(next.keepDamagedCopy("WllucA1 does not decode", {"WllucA1"}));
        EXPECT_TRUE(next.replacementUntold());
        EXPECT_EQ(copiesIn(folder.path()).size(), 1u) << "the same damage was kept twice";
        // Damage of other bytes is other damage.
        ASSERT_TRUE(next.set("WllucA1", "damaged again"));
    }
    Store third(path);
    // WllucA1 now holds "damaged again", which the first copy does not have, so a second copy is
    // kept.
    EXPECT_TRUE(third.keepDamagedCopy("WllucA1 does not decode", {"WllucA1"}));
    EXPECT_EQ(copiesIn(folder.path()).size(), 2u);
}

// A copy made by a replacement must also count as holding a damaged record. Its key index is
// random bytes, so finding the record in it means reading the table and not looking up the key.
TEST(StoreReplacement, ACopyOfADamagedStoreServesForADamagedRecordThatItsReplacementCarried) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    // The key index of the damaged store is lost, and one of its records does not decode either. The copy
    // kept of the whole file holds that record too, in its table, which is whole.
    const std::string damaged = makeDamagedStore(path);
    {
        Store replaced(path);
        ASSERT_EQ(replaced.condition(), Store::Condition::Replaced);
        EXPECT_TRUE(replaced.keepDamagedCopy("WllucA1 does not decode", {"WllucA1"}));
        ASSERT_EQ(copiesIn(folder.path()).size(), 1u);
        // The request must leave the kept copy as it was: mending or rewriting it would change its
        // bytes.
        ASSERT_EQ(files().read(copiesIn(folder.path()).front()), damaged);
        // The run ends before the player has read of the damage.
    }
    Store next(path);
    EXPECT_TRUE(next.replacementUntold());
    EXPECT_TRUE(next.keepDamagedCopy("WllucA1 does not decode", {"WllucA1"}));
    EXPECT_EQ(copiesIn(folder.path()).size(), 1u) << "the same damage was kept twice";
}

// Each page is readable by itself, so the damage shows only when the index is compared with the
// table. The table holds the values, so it decides which records are carried.
TEST(StoreReplacement, AnIndexThatDisagreesWithItsTableIsDamageAndItsTableIsCarried) {
    clock::simulate();
    // The key index of one moment over the table of another: every page is well formed, but the index
    // misses a row, or names rows that are gone, so a read by key finds nothing and a write would add a
    // second row.
    for (const bool indexIsNewer : {false, true}) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        std::string earlier;
        std::string later;
        {
            Store played(path);
            savePlayedRecords(played);
            earlier = files().read(path).value();
            // A replacement gives these records rows of new numbers.
            ASSERT_TRUE(played.set("WllucA1", "later") && played.set("WllucB1", "later"));
            later = files().read(path).value();
        }
        // The two moments must have equal sizes, or swapping the third page would not put one
        // index in place of the other.
        ASSERT_EQ(earlier.size(), 3 * kPageSize);
        ASSERT_EQ(later.size(), 3 * kPageSize);
        std::string bytes = indexIsNewer ? earlier : later;
        // Replaces bytes 8192 to 12287, the key index, with those of the other moment and leaves
        // the schema and table pages alone.
        bytes.replace(2 * kPageSize, kPageSize,
                      (indexIsNewer ? later : earlier).substr(2 * kPageSize, kPageSize));
        files().write(path, bytes);

        Store store(path);
        EXPECT_EQ(store.condition(), Store::Condition::Replaced) << indexIsNewer;
        EXPECT_EQ(store.carriedRecords(), playedRecords().size()) << indexIsNewer;
        for (const auto& [key, value] : playedRecords()) {
            // The table is the later one when the index is not newer, so these two keys then give
            // "later". With the newer index over the earlier table, all the records have their
            // first values.
            const bool changed = !indexIsNewer && (key == "WllucA1" || key == "WllucB1");
            EXPECT_EQ(store.get(key), changed ? "later" : value) << key << ' ' << indexIsNewer;
        }
        ASSERT_EQ(copiesIn(folder.path()).size(), 1u);
        EXPECT_EQ(files().read(copiesIn(folder.path()).front()), bytes);
    }
}

// A lookup that trusted this index would find the row of "coins" when asked for "chest", and hand
// out another key's value. That is worse than finding nothing, since the caller could not tell.
TEST(StoreReplacement, AnIndexThatNamesTheRowOfAnotherKeyGivesNoValueUnderItsKey) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    const std::string other = folder.path("other.db");
    // Alike but for one key, so that the pages match: the index of the one over the table of the other
    // names the row of "coins" under "chest".
    for (const auto& [file, key] : {std::pair{path, "coins"}, std::pair{other, "chest"}}) {
        Store store(file);
        ASSERT_TRUE(store.set(key, "540") && store.set("name", "Zoe"));
    }
    std::string bytes = files().read(path).value();
    ASSERT_EQ(bytes.size(), 3 * kPageSize);
    bytes.replace(2 * kPageSize, kPageSize, files().read(other).value().substr(2 * kPageSize, kPageSize));
    files().write(path, bytes);

    Store store(path);
    EXPECT_EQ(store.condition(), Store::Condition::Replaced);
    EXPECT_EQ(store.get("coins"), "540");
    EXPECT_EQ(store.get("name"), "Zoe");
    // The value 540 may be given under the key that its table row holds, and not under the one the
    // foreign index claims for it.
    EXPECT_EQ(store.get("chest"), std::nullopt);
}

// The view yields k1, k2 and so on without end, so a rescue that read until the last row would not
// return. The store must give up reading and still end with a usable replacement.
TEST(StoreReplacement, ARescueThatWouldNeverEndStopsWithinItsTime) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    runSql(path,
           "CREATE VIEW kv AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
           "SELECT 'k' || x AS key, zeroblob(10) AS value FROM n");
    constexpr unsigned kSeconds = 60;
    // The store is opened in a child process, where the alarm's signal ends a run that takes
    // longer than a minute. The child then does not exit with code 0, so a rescue without end
    // becomes a failed test instead of a hung one.
    EXPECT_EXIT(
        {
            alarm(kSeconds);
            const Store store(path);
            std::exit(store.condition() == Store::Condition::Replaced ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A value may lose its tail while its row stays readable. Such a value must be dropped, for a
// shortened or zero-filled one would look valid to the caller.
TEST(StoreReplacement, AStoreCutInsideAPageGivesNoValueWithAMissingTail) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    // More than two pages long, so it cannot lie within the table page and needs overflow pages.
    const std::string large(10000, 'L');
    {
        Store played(path);
        ASSERT_TRUE(played.set("small", "kept") && played.set("large", large));
    }
    // The large value runs over pages of its own at the end of the file; SQLite would read the lost part
    // of the last one as zeros.
    const std::uintmax_t size = fs::file_size(path);
    ASSERT_GT(size, 3 * kPageSize);
    // Takes off half a page, 2048 bytes, so the file no longer ends on a page boundary and its
    // last page is incomplete.
    fs::resize_file(path, size - kPageSize / 2);

    Store store(path);
    EXPECT_EQ(store.condition(), Store::Condition::Replaced);
    EXPECT_EQ(store.get("small"), "kept");
    const std::optional<std::string> carried = store.get("large");
    EXPECT_TRUE(!carried || carried == large) << "a value is carried whole or not at all";
}

// Without a unique key, one key may have several rows. "coins" was inserted as 540, 560 and 580,
// and the last one inserted has to be carried.
TEST(StoreReplacement, ATableWithoutAUniqueKeyGivesTheNewestValueOfEachKey) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    runSql(path,
           "CREATE TABLE kv(key TEXT, value BLOB); "
           "INSERT INTO kv VALUES('coins', '540'), ('name', 'Zoe'), ('coins', '560'), ('coins', '580')");

    Store store(path);
    EXPECT_EQ(store.condition(), Store::Condition::Replaced);
    EXPECT_EQ(store.get("coins"), "580");
    EXPECT_EQ(store.get("name"), "Zoe");
}

// A crash may leave a partial copy, and something unrelated may hold the name of the new file. The
// replacement must discard the first, work around the second, and keep a complete copy of its own.
TEST(StoreReplacement, WhatACutShortReplacementLeftBesideTheStoreNeitherBlocksNorPassesForACopy) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    const std::string damaged = makeDamagedStore(path);
    // A copy that a crash cut short, and a name that something else holds.
    files().write(path + ".copy", damaged.substr(0, 1000));
    // A directory at this name means the new file has to be built under another one. The checks
    // below make sure that "store.db.new-2" does not stay behind either.
    fs::create_directory(path + ".new");

    Store store(path);
    EXPECT_EQ(store.condition(), Store::Condition::Replaced);
    expectPlayedRecords(store, "after the replacement");
    const std::vector<std::string> copies = copiesIn(folder.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(files().read(copies.front()), damaged);
    EXPECT_FALSE(fs::exists(path + ".copy"));
    EXPECT_FALSE(fs::exists(path + ".new-2"));
    EXPECT_TRUE(fs::is_directory(path + ".new")) << "what is not the store's own is left alone";
}

// Tells a file that cannot be changed from a disk that is read-only: the folder here can still be
// written, so the reason is FileNotPermitted and not NotPermitted.
TEST(StoreReplacement, AStoreFileThatMayNoLongerBeWrittenSaysSo) {
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    Store store(path);
    ASSERT_TRUE(store.set("coins", "540"));
    if (!setImmutable(path, true)) GTEST_SKIP() << "the file system has no immutable flag";
    // The result and its reason are held in variables and the flag is lifted before they are
    // checked, so a failed check does not leave the file immutable.
    const bool written = store.set("coins", "560");
    const Store::WriteFailure failure = store.lastWriteFailure();
    setImmutable(path, false);
    EXPECT_FALSE(written);
    EXPECT_EQ(failure, Store::WriteFailure::FileNotPermitted) << "the folder may be written";
    EXPECT_TRUE(store.set("coins", "580"));
    EXPECT_EQ(store.lastWriteFailure(), Store::WriteFailure::None);
}

namespace {

/// The store whose new file is to be lost just before it would take the store's place.
std::string losingNewFileOf;

// By this step the copy has been kept and the new file has not yet been renamed. Removing it
// leaves the rename with nothing to move, which makes the replacement fail at its last moment.
void loseTheNewFile(std::string_view step) {
    if (step == "cleared") fs::remove(losingNewFileOf + ".new");
}

/// Over several launches, each with several writes, a store that cannot be replaced is read from memory,
/// told of at each launch, and kept aside once. Each write fails for that reason.
void expectKeptOnceAndTold(const test::ScratchDirectory& folder, const std::string& damaged,
                           Store::WriteFailure failure) {
    const std::string path = folder.path("store.db");
    // Three launches of four writes make twelve refused writes besides the opens. Any of them
    // could try the replacement again, yet there must be one copy at the end.
    for (int launch = 0; launch < 3; ++launch) {
        Store store(path);
        EXPECT_EQ(store.condition(), Store::Condition::Unusable) << launch;
        EXPECT_TRUE(store.replacementUntold()) << launch;
        EXPECT_FALSE(store.copyWaitsForRoom()) << launch;
        EXPECT_EQ(store.carriedRecords(), playedRecords().size()) << launch;
        for (int save = 0; save < 4; ++save) EXPECT_FALSE(store.set("WllucA1", "newer")) << launch;
        EXPECT_EQ(store.lastWriteFailure(), failure) << launch;
        expectPlayedRecords(store, "unreplaced");
        // The acknowledgement holds for this run. The store could not be replaced, so the next
        // pass of the loop expects the notice to be due again.
        store.replacementTold();
        EXPECT_FALSE(store.replacementUntold()) << launch;
    }
    const std::vector<std::string> copies = copiesIn(folder.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(files().read(copies.front()), damaged);
}

// 128 records of 256 KB give 32 MB of values, large enough for a rescue that held them all to
// stand out clearly from the ordinary use of memory.
constexpr int kLargeRecords = 128;
constexpr std::size_t kLargeValueBytes = 256 * 1024;

/// The value of each record of the large store: one letter over and over.
std::string largeValue(int record) {
    // The letters start again after 26 records, so record 0 and record 26 are both filled with
    // 'a'. The SQL that makes the large store uses the same rule, and the two must change
    // together.
    return std::string(kLargeValueBytes, static_cast<char>('a' + record % 26));
}

/// A store of 32 MB, far more than a game keeps, cut short inside its last page. Its size.
std::uintmax_t makeLargeCutStore(const std::string& path) {
    // The recursion counts from 0 to 127. Each zero byte becomes two '0' digits in hex, so half
    // the length gives the full value, and replacing the digits yields one letter throughout. The
    // cast stores it as a blob.
    runSql(path, fmt::format("CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); "
                             "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {}) "
                             "INSERT INTO kv SELECT 'record' || x, "
                             "CAST(replace(hex(zeroblob({})), '0', char(97 + x % 26)) AS BLOB) FROM n",
                             kLargeRecords - 1, kLargeValueBytes / 2)
                     .c_str());
    // Cutting 1000 bytes, less than a page, leaves the last page incomplete instead of removing
    // it.
    const std::uintmax_t size = fs::file_size(path) - 1000;
    fs::resize_file(path, size);
    return size;
}

/// A line of the process's status, in bytes: "VmRSS" for the resident memory now, "VmHWM" for its peak.
std::size_t residentBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    constexpr std::size_t kKilobyte = 1024;
    for (std::string line; std::getline(status, line);) {
        // The colon makes sure that the whole field name matched and not just its beginning. For
        // "VmRSS:   1234 kB", the number is read after the colon up to the unit, giving 1234 *
        // 1024 = 1263616 bytes.
        if (line.starts_with(field) && line[field.size()] == ':') {
            return std::stoul(line.substr(field.size() + 1)) * kKilobyte;
        }
    }
    // Zero stands for a field or status file that cannot be read. resetResidentPeak relies on this
    // to notice that there is no peak to measure.
    return 0;
}

/// Starts the peak of resident memory afresh from what is resident now. False where the system cannot.
bool resetResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream would otherwise hold the write back until it is closed, and a refusal by the
    // system would not show in the check that follows.
    clear.flush();
    return clear.good() && residentBytes("VmHWM") > 0;
}

}  // namespace

// The replacement fails at its last step in each launch, after the copy was kept. Once the hook is
// gone, the next open must finish the work and reuse the copy that is there.
TEST(StoreReplacement, ADamagedStoreWhoseNewFileCannotTakeItsPlaceIsKeptAsideOnce) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    const std::string damaged = makeDamagedStore(path);
    losingNewFileOf = path;
    Store::afterReplacementStep = loseTheNewFile;
    expectKeptOnceAndTold(folder, damaged, Store::WriteFailure::Other);
    // The hook is static and would spoil the replacements below and in later tests. An ASSERT that
    // fails in the helper returns from the helper alone, so this line is still reached.
    Store::afterReplacementStep = nullptr;

    Store replaced(path);
    EXPECT_EQ(replaced.condition(), Store::Condition::Replaced);
    EXPECT_TRUE(replaced.replacementUntold());
    expectPlayedRecords(replaced, "replaced at last");
    EXPECT_EQ(copiesIn(folder.path()).size(), 1u);
}

// An immutable file can be neither renamed nor removed, so the new store cannot take its place.
// The same holds for a journal that has to go first, though the store file itself could be moved.
TEST(StoreReplacement, ADamagedStoreOrJournalThatMayNotBeRemovedIsKeptAsideOnce) {
    clock::simulate();
    for (const char* immutable : {"store.db", "store.db-journal"}) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        const std::string damaged = makeDamagedStore(path);
        // A store that was closed properly has no journal, so an empty one is made to carry the
        // flag. The store file exists already and is not touched.
        if (!fs::exists(folder.path(immutable))) files().write(folder.path(immutable), "");
        if (!setImmutable(folder.path(immutable), true))
            GTEST_SKIP() << "the file system has no immutable flag";
        expectKeptOnceAndTold(folder, damaged, Store::WriteFailure::FileNotPermitted);
        // Lifted before the pass ends, so that the scratch folder can be emptied.
        setImmutable(folder.path(immutable), false);
    }
}

// SQLite opens the journals by names made from the store's own, so a pipe or a folder at one of
// those names can block or break it even when the store is intact. The store must refuse before it
// touches them.
TEST(StoreReplacement, WhatIsNoFileAtTheNameOfTheStoreOrOfItsJournalsMakesItUnopenableAtOnce) {
    const std::pair<const char*, std::function<void(const std::string&)>> kThings[] = {
        {"", [](const std::string& name) { mkfifo(name.c_str(), 0600); }},
        {"-journal", [](const std::string& name) { mkfifo(name.c_str(), 0600); }},
        {"-wal", [](const std::string& name) { mkfifo(name.c_str(), 0600); }},
        {"-shm", [](const std::string& name) { mkfifo(name.c_str(), 0600); }},
        {"-journal", [](const std::string& name) { fs::create_directory(name); }},
    };
    for (const auto& [suffix, make] : kThings) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        // For a journal name, a good store is made first, so the thing at the journal's name is
        // the sole reason to refuse. With no suffix, the thing takes the place of the store
        // itself.
        if (*suffix) {
            ASSERT_TRUE(Store(path).set("coins", "540"));
        }
        const std::optional<std::string> bytes = files().read(path);
        make(path + suffix);
        const std::set<std::string> names = namesIn(folder.path());
        // A FIFO would hold the open for ever.
        constexpr unsigned kSeconds = 10;
        // The child must find the store unopenable and have a read, a write and a copy refused. If
        // one of them waits on the FIFO, the alarm ends the child, and the missing exit code 0
        // fails the test.
        EXPECT_EXIT(
            {
                alarm(kSeconds);
                Store store(path);
                const bool refused = store.condition() == Store::Condition::Unopenable &&
                                     !store.get("coins") && !store.set("coins", "560") &&
                                     !store.keepDamagedCopy("unread");
                std::exit(refused ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << suffix;
        EXPECT_EQ(namesIn(folder.path()), names) << suffix;
        if (*suffix) {
            EXPECT_EQ(files().read(path), bytes) << suffix;
        }
    }
}

// An open may wait long for a lock, so an exiting program needs a way to end the wait from another
// thread. The store must then come back with a condition that says the file is in use.
TEST(StoreReplacement, AnOpenThatWaitsForAnotherProgramsLockStopsWhenTheProgramExits) {
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    ASSERT_TRUE(Store(path).set("coins", "540"));
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    constexpr unsigned kSeconds = 10;
    // The open may wait ten minutes and the alarm comes after ten seconds. The child can therefore
    // succeed only if the call made after 200 ms cuts the wait short.
    EXPECT_EXIT(
        {
            alarm(kSeconds);
            std::thread exiting([] {
                std::this_thread::sleep_for(200ms);
                Store::endOpenWaits();
            });
            const Store store(path, std::chrono::minutes(10));
            exiting.join();
            using enum Store::Condition;
            std::exit(store.condition() == InUse || store.condition() == InUseUnread ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    sqlite3_close(other);
}

// A rescue has to copy records through in small portions. The growth is the peak reached during
// the open less what was resident before, and it must stay below a quarter of the file, some 8 MB.
TEST(StoreReplacement, ALargeStoreCutShortIsCarriedWithoutHoldingItInMemory) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    [[maybe_unused]] const std::uintmax_t size = makeLargeCutStore(path);
    // The peak covers the whole life of the process, so without a fresh start the memory used by
    // earlier tests would count against this open.
    if (!resetResidentPeak()) GTEST_SKIP() << "the system cannot start the peak of resident memory afresh";
    const std::size_t before = residentBytes("VmRSS");

    Store store(path);
    [[maybe_unused]] const std::size_t growth = residentBytes("VmHWM") - before;
    // The address sanitizer keeps what is freed aside for a while, so there the peak tells nothing.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(growth, size / 4) << "the rescue took " << growth << " bytes for a store of " << size;
#endif
    EXPECT_EQ(store.condition(), Store::Condition::Replaced);
    // Only the value whose last page was cut is lost.
    EXPECT_EQ(store.carriedRecords(), kLargeRecords - 1u);
    int whole = 0;
    for (int record = 0; record < kLargeRecords; ++record) {
        const std::optional<std::string> value = store.get(fmt::format("record{}", record));
        // An absent value is not equal to the expected one and adds nothing, so the sum counts the
        // records that came through whole. The check after it allows a record to be missing, but
        // not to be altered.
        whole += value == largeValue(record);
        EXPECT_TRUE(!value || value == largeValue(record)) << record;
    }
    EXPECT_EQ(whole, kLargeRecords - 1);
}

namespace {

// 24 records of 1 MB are more than the 16 MB that may wait in memory, so some must be left out,
// while several still fit.
constexpr int kForeignRecords = 24;
constexpr std::size_t kForeignValueBytes = std::size_t{1} << 20;
/// The 16 MB of a damaged store's records that may wait in memory while it cannot be replaced, and beside
/// them the record at hand, as SQLite reads it and as it is kept, and SQLite's cache of pages. Holding every
/// record takes some 28 MB.
constexpr std::size_t kMostHeldBytes = std::size_t{22} << 20;

// Padded to two digits like the printf in the SQL that inserts the records, so record 7 is
// "other07" in both.
std::string foreignKey(int record) {
    return fmt::format("other{:02}", record);
}

/// The value of each record of another program's: one letter over and over.
std::string foreignValue(int record) {
    // With 24 records the letters run from 'a' to 'x', so each record has a letter of its own and
    // a value under the wrong key would be noticed.
    return std::string(kForeignValueBytes, static_cast<char>('a' + record));
}

/// A played store into which another program put more than may wait in memory, in a few large values,
/// and whose key index is then overwritten. Its bytes.
std::string makeLargeDamagedStore(const std::string& path) {
    {
        Store played(path);
        savePlayedRecords(played);
    }
    runSql(path, fmt::format("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < {}) "
                             "INSERT INTO kv SELECT printf('other%02d', x), "
                             "CAST(replace(hex(zeroblob({})), '0', char(97 + x)) AS BLOB) FROM n",
                             kForeignRecords - 1, kForeignValueBytes / 2)
                     .c_str());
    // The first page of the key index keeps its place when rows are added, so the third page is
    // still the one to overwrite, though the file is now much larger.
    overwriteKeyIndex(path);
    return files().read(path).value();
}

/// How many of the other program's records the store gives, each whole.
int foreignRecordsIn(Store& store, const std::string& when) {
    int found = 0;
    for (int record = 0; record < kForeignRecords; ++record) {
        const std::optional<std::string> value = store.get(foreignKey(record));
        // Counts values that are present, whole or not; an altered one is reported by the check
        // below. The caller learns from the count how many records the store chose to hold.
        found += value.has_value();
        EXPECT_TRUE(!value || value == foreignValue(record)) << record << ' ' << when;
    }
    return found;
}

}  // namespace

// Both hindrances stop the replacement while the records exceed what may be held. The store keeps
// what fits, reports how many it left in the copy, and must carry exactly that set once the
// hindrance is gone, also as seen by the next launch.
TEST(StoreReplacement, ADamagedStoreTooLargeToWaitInMemoryServesWhatFitsAndCarriesItOnceItCanBeReplaced) {
    clock::simulate();
    test::FailingDisk disk;
    const struct {
        const char* hindrance;
        Store::WriteFailure failure;
        std::function<bool(const std::string&, bool)> hinder;
    } kCases[] = {
        {"a full disk", Store::WriteFailure::NoSpace,
         [&disk](const std::string&, bool on) {
             disk.setFull(on);
             return true;
         }},
        {"a store that may not be changed", Store::WriteFailure::FileNotPermitted, setImmutable},
    };
    for (const auto& [hindrance, failure, hinder] : kCases) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        const std::string damaged = makeLargeDamagedStore(path);
        if (!hinder(path, true)) GTEST_SKIP() << "the file system has no immutable flag";
        if (!resetResidentPeak())
            GTEST_SKIP() << "the system cannot start the peak of resident memory afresh";
        const std::size_t before = residentBytes("VmRSS");

        // Held in an optional so that the store can be ended in the middle of the pass, before the
        // next launch opens the same path.
        std::optional<Store> store(std::in_place, path);
        [[maybe_unused]] const std::size_t growth = residentBytes("VmHWM") - before;
#ifndef __SANITIZE_ADDRESS__
        EXPECT_LT(growth, kMostHeldBytes) << hindrance << ": the open took " << growth << " bytes";
#endif
        EXPECT_EQ(store->condition(), Store::Condition::Unusable) << hindrance;
        // The played records are small beside the other program's, which are left out first.
        expectPlayedRecords(*store, hindrance);
        // How many records fit is measured and not fixed: the test asks for some but not all of
        // them. If 15 of the 24 were held, 5 + 15 = 20 records would be carried and 9 left in the
        // copy.
        const int held = foreignRecordsIn(*store, hindrance);
        EXPECT_GT(held, 0) << hindrance;
        EXPECT_LT(held, kForeignRecords) << hindrance;
        const std::size_t carried = playedRecords().size() + held;
        const std::size_t left = kForeignRecords - held;
        // Where there is room, a copy is kept at once, and the player hears of what the run holds.
        const bool copied = failure != Store::WriteFailure::NoSpace;
        EXPECT_EQ(store->replacementUntold(), copied) << hindrance;
        EXPECT_EQ(store->copyWaitsForRoom(), !copied) << hindrance;
        if (copied) {
            EXPECT_EQ(store->carriedRecords(), carried) << hindrance;
            EXPECT_EQ(store->recordsLeftInCopy(), left) << hindrance;
        }
        EXPECT_FALSE(store->set("coins", "540")) << hindrance;
        EXPECT_EQ(store->lastWriteFailure(), failure) << hindrance;

        hinder(path, false);
        // This write sets off the replacement that was put off. "coins" is a new record and not a
        // rescued one, so the count of carried records stays the same.
        EXPECT_TRUE(store->set("coins", "540")) << hindrance;
        EXPECT_EQ(store->condition(), Store::Condition::Replaced) << hindrance;
        EXPECT_TRUE(store->replacementUntold()) << hindrance;
        EXPECT_EQ(store->carriedRecords(), carried) << hindrance;
        EXPECT_EQ(store->recordsLeftInCopy(), left) << hindrance;
        ASSERT_EQ(copiesIn(folder.path()).size(), 1u) << hindrance;
        // Compared inside EXPECT_TRUE, because a failed EXPECT_EQ would print both files of more
        // than 24 MB.
        EXPECT_TRUE(files().read(copiesIn(folder.path()).front()) == damaged)
            << "the copy holds every record";
        store.reset();

        // The run ended before the player was told.
        Store next(path);
        EXPECT_EQ(next.condition(), Store::Condition::Replaced) << hindrance;
        EXPECT_EQ(next.carriedRecords(), carried) << hindrance;
        EXPECT_EQ(next.recordsLeftInCopy(), left) << hindrance;
        expectPlayedRecords(next, hindrance);
        EXPECT_EQ(foreignRecordsIn(next, hindrance), held) << hindrance;
        EXPECT_EQ(next.get("coins"), "540") << hindrance;
    }
}

// A copy with the same bytes already exists, so the store has to compare two files of 32 MB before
// it decides to keep none. Reading either one whole would exceed the limit on growth.
TEST(StoreReplacement, AKeptCopyOfALargeStoreIsComparedWithoutHoldingEitherInMemory) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    [[maybe_unused]] const std::uintmax_t size = makeLargeCutStore(path);
    const std::string kept = folder.path("store.damaged-20260101-000000.db");
    fs::copy_file(path, kept);
    if (!resetResidentPeak()) GTEST_SKIP() << "the system cannot start the peak of resident memory afresh";
    const std::size_t before = residentBytes("VmRSS");

    const Store store(path);
    [[maybe_unused]] const std::size_t growth = residentBytes("VmHWM") - before;
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(growth, size / 4) << "the open took " << growth << " bytes for a store of " << size;
#endif
    EXPECT_EQ(store.condition(), Store::Condition::Replaced);
    // Comparing the whole list shows both that no second copy was made and that the first one
    // still has its name.
    EXPECT_EQ(copiesIn(folder.path()), std::vector<std::string>{kept})
        << "the copy with the same bytes serves";
}

// A link to the store has the right bytes at the time of the check, but after the replacement it
// leads to the new file and the damaged one would be gone. A FIFO would block the comparison and a
// folder has no bytes, so in each case a real copy must be made.
TEST(StoreReplacement, NothingButAFileOfItsOwnPassesForAKeptCopy) {
    clock::simulate();
    const std::pair<const char*, std::function<void(const std::string&, const std::string&)>> kThings[] = {
        {"a link to the store",
         [](const std::string& store, const std::string& copy) { fs::create_symlink(store, copy); }},
        {"a FIFO", [](const std::string&, const std::string& copy) { mkfifo(copy.c_str(), 0600); }},
        {"a folder", [](const std::string&, const std::string& copy) { fs::create_directory(copy); }},
    };
    for (const auto& [thing, make] : kThings) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        const std::string damaged = makeDamagedStore(path);
        make(path, folder.path("store.damaged-20260101-000000.db"));
        constexpr unsigned kSeconds = 10;
        EXPECT_EXIT(
            {
                alarm(kSeconds);
                const Store store(path);
                std::exit(store.condition() == Store::Condition::Replaced ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << thing;
        std::vector<std::string> copies;
        for (const std::string& copy : copiesIn(folder.path())) {
            // symlink_status looks at the name itself and not at what it leads to, so the link
            // does not count as a regular file.
            if (fs::is_regular_file(fs::symlink_status(copy))) copies.push_back(copy);
        }
        ASSERT_EQ(copies.size(), 1u) << thing;
        EXPECT_EQ(files().read(copies.front()), damaged) << thing;
    }
}

// The check made at the open is not enough, since the names beside the store can change while it
// is in use. Both reads and writes must look again, because SQLite would wait on the FIFO in
// either case.
TEST(StoreReplacement, AFifoThatTookTheJournalsNameSinceTheOpenIsNeitherWrittenNorRead) {
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    constexpr unsigned kSeconds = 10;
    // In the child, a first write succeeds, the FIFO appears, and the next write and read must
    // both be refused. Once the FIFO is removed, the same store must give 540 again, so the
    // refusal is not lasting and the large value left no trace.
    EXPECT_EXIT(
        {
            alarm(kSeconds);
            Store store(path);
            const bool before = store.set("coins", "540");
            mkfifo((path + "-journal").c_str(), 0600);
            // More than a FIFO holds, so that a journal written into it would wait for ever.
            const bool refused = !store.set("coins", std::string(std::size_t{1} << 20, 'c'));
            // Reading it would wait for ever as well.
            const bool unread = !store.get("coins");
            unlink((path + "-journal").c_str());
            std::exit(before && refused && unread && store.get("coins") == "540" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A symbolic or a hard link under the name of a copy leads to the very file in use. It holds
// "damaged" until the record is mended and "mended" afterwards, so it cannot serve as the kept
// copy.
TEST(StoreReplacement, ADamagedRecordIsKeptInACopyOfItsOwnAndNotInTheStoreUnderAnotherName) {
    clock::simulate();
    const std::pair<const char*, void (*)(const std::string&, const std::string&)> kLinks[] = {
        {"a link",
         [](const std::string& store, const std::string& copy) { fs::create_symlink(store, copy); }},
        {"a second name",
         [](const std::string& store, const std::string& copy) { fs::create_hard_link(store, copy); }},
    };
    for (const auto& [link, make] : kLinks) {
        const test::ScratchDirectory folder;
        const std::string path = folder.path("store.db");
        Store store(path);
        savePlayedRecords(store);
        ASSERT_TRUE(store.set("WllucA1", "damaged"));
        const std::string named = folder.path("store.damaged-20260101-000000.db");
        make(path, named);
        ASSERT_TRUE(store.keepDamagedCopy("WllucA1 does not decode", {"WllucA1"})) << link;
        // Changes the store's file after the copy was asked for. If the link had been accepted,
        // this would overwrite the last trace of the damaged value.
        ASSERT_TRUE(store.set("WllucA1", "mended")) << link;

        std::vector<std::string> copies;
        for (const std::string& copy : copiesIn(folder.path())) {
            if (copy != named) copies.push_back(copy);
        }
        EXPECT_EQ(copies.size(), 1u) << link;
        // Checked again because the EXPECT above does not end the pass, and front may not be
        // called on an empty list.
        if (copies.size() == 1) {
            EXPECT_EQ(Store(copies.front()).get("WllucA1"), "damaged") << link;
        }
    }
}
