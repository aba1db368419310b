/*
 * Checks file lookup, the data directory, the key-value store and gzip against real files in
 * scratch directories. The store tests damage, truncate, lock or fill up what lies beneath a
 * store, open it again, and compare its condition, its records and the files left in the folder.
 * Stores are closed or opened a second time on purpose, so that values are read from the file and
 * not from the object that wrote them. Damaged stores are moved aside under a name made from the
 * time, which is why those tests simulate the clock first.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Gzip.h"
#include "engine/io/Store.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/StoreFiles.h"

using namespace engine;
using namespace std::literals;
using test::namesIn;
using test::runSql;

namespace {

/// A child process that holds a store's lock from its construction to its destruction.
class OtherProgram {
public:
    // Returns only once the child has reported that it holds the lock, so the caller can open the
    // store straight away. It takes two pipes: one brings that report, and closing the other tells
    // the child to leave.
    OtherProgram(const std::string& path, const char* lock) {
        int toChild[2];
        int toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0) std::abort();
        child_ = fork();
        if (child_ == 0) {
            // The child must drop its own copy of the writing end. While that stayed open, its
            // read below would never see the end of the pipe.
            close(toChild[1]);
            sqlite3* database = nullptr;
            sqlite3_open(path.c_str(), &database);
            // The statement opens a transaction and leaves it open, so the lock lasts as long as
            // the child.
            const char taken = sqlite3_exec(database, lock, nullptr, nullptr, nullptr) == SQLITE_OK;
            char released = 0;
            // The read blocks until the parent closes its end, and then returns 0 for the end of
            // the pipe.
            if (write(toParent[1], &taken, 1) != 1 || read(toChild[0], &released, 1) < 0) _exit(1);
            // Leaves without running the exit handlers and static destructors that the child
            // inherited from the test program.
            _exit(0);
        }
        close(toChild[0]);
        close(toParent[1]);
        release_ = toChild[1];
        char taken = 0;
        if (read(toParent[0], &taken, 1) != 1 || !taken) std::abort();
        close(toParent[0]);
    }
    ~OtherProgram() {
        // Closing the pipe wakes the child, and waiting for it makes sure that the lock is gone
        // when this returns.
        close(release_);
        waitpid(child_, nullptr, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

private:
    pid_t child_ = -1;
    int release_ = -1;
};

}  // namespace

TEST(Files, SearchesThePathsInOrderThenTheRootButNeverTheWorkingDirectory) {
    const test::ScratchDirectory root;
    Files files;
    files.setAssetRoot(root.path());
    // The empty name stands for the root itself. Each file names its folder, so the text read
    // tells where it was found.
    for (const std::string folder : {"", "first/", "second/", "elsewhere/"}) {
        ASSERT_TRUE(files.createDirectory(root.path(folder)));
        ASSERT_TRUE(files.write(root.path(folder + "a"), "in " + folder));
    }
    ASSERT_TRUE(files.write(root.path("elsewhere/b"), "b"));
    // From here on "b" lies in the working directory and in no searched folder.
    ASSERT_EQ(chdir(root.path("elsewhere").c_str()), 0);

    EXPECT_EQ(files.read("a"), "in ");
    // A relative search path is taken from the asset root, and it comes before the root itself.
    files.addSearchPath("second");
    EXPECT_EQ(files.read("a"), "in second/");
    // The flag puts this folder ahead of the one added earlier.
    files.addSearchPath(root.path("first"), true);
    EXPECT_EQ(files.read("a"), "in first/");
    EXPECT_EQ(files.size("a"), 9);
    // In turn a file that only the working directory has, a directory, an empty name, and a name
    // with a zero byte. The last must not be cut short to "a", which exists.
    for (const std::string& name : {"b"s, "first"s, ""s, "a\0b"s}) {
        EXPECT_FALSE(files.read(name)) << name;
        EXPECT_EQ(files.size(name), -1) << name;
    }
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
    const test::ScratchDirectory root;
    ASSERT_TRUE(files().createDirectory(root.path("folder")));
    EXPECT_FALSE(files().write(root.path("folder"), "x"));
    EXPECT_FALSE(files().write(root.path("absent/file"), "x"));
    // The one entry is the folder made above, so neither failed write left a partial or temporary
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 1);
}

TEST(Files, TheWritableDirectoryFollowsTheDataHome) {
    const test::ScratchDirectory home;
    setenv("XDG_DATA_HOME", home.path("data").c_str(), 1);
    // A new object, made after the variable was set, since the shared one may have been used
    // before. Asking for the directory also creates it.
    EXPECT_EQ(Files().writableDirectory(), home.path("data/voroziz/"));
    EXPECT_TRUE(files().isDirectory(home.path("data/voroziz")));
}

TEST(Files, TheDataHomeComesFromTheUserDatabaseWithoutAHome) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string fromDatabase = std::string(user->pw_dir) + "/.local/share";
    // An absolute data home wins. A relative or empty one counts as unset, and then the home
    // directory decides under the same rule. Without a usable home the user database does.
    const struct {
        const char* dataHome;
        const char* home;
        std::string expected;
    } kCases[] = {
        {"/srv/data", "/home/player", "/srv/data"},
        {nullptr, "/home/player", "/home/player/.local/share"},
        {"relative/data", "/home/player", "/home/player/.local/share"},
        {nullptr, nullptr, fromDatabase},
        {"", "", fromDatabase},
        {nullptr, "relative/home", fromDatabase},
    };
    for (const auto& [dataHome, home, expected] : kCases) {
        // A null removes the variable, which is a case apart from setting it to an empty text.
        const auto set = [](const char* name, const char* value) {
            value ? setenv(name, value, 1) : unsetenv(name);
        };
        set("XDG_DATA_HOME", dataHome);
        set("HOME", home);
        EXPECT_EQ(Files::userDataHome(), expected)
            << (dataHome ? dataHome : "(unset)") << ", " << (home ? home : "(unset)");
    }
}

TEST(Store, KeepsAnyBytesUnderAnyKey) {
    const test::ScratchDirectory folder;
    // Put into a statement as text, this key would end it and drop the table. It has to be handled
    // as data.
    const std::string key = "'); DROP TABLE kv; --";
    {
        Store first(folder.path("store.db"));
        // The second write replaces the first. Its value holds a zero byte and a byte that is not
        // valid UTF-8, and neither may cut or change it.
        EXPECT_TRUE(first.set(key, "old") && first.set(key, "a\0\xff"s) && first.set("empty", {}));
    }
    Store second(folder.path("store.db"));
    EXPECT_EQ(second.get(key), "a\0\xff"s);
    EXPECT_EQ(second.get("empty"), "");
    // An absent key gives no value, unlike the empty value above.
    EXPECT_FALSE(second.get("absent"));
}

TEST(Store, ADamagedFileIsKeptAsItWasBesideANewStore) {
    // The simulated clock stands at a fixed time, from which the expected file names come.
    clock::simulate();
    // The first file is no database at all. The second is a sound one whose table has other
    // columns, so its row cannot be taken over either.
    const std::pair<const char*, std::function<void(const std::string&)>> kDamages[] = {
        {"not a database", [](const std::string& path) { files().write(path, std::string(4096, 'x')); }},
        {"another layout",
         [](const std::string& path) {
             runSql(path, "CREATE TABLE kv(name TEXT, data BLOB); INSERT INTO kv VALUES('a', 'b')");
         }},
    };
    for (const auto& [damage, make] : kDamages) {
        const test::ScratchDirectory folder;
        make(folder.path("store.db"));
        const std::string damaged = files().read(folder.path("store.db")).value();
        // The write-ahead log belongs to the damaged file, so it has to move along with it under
        // the matching name.
        files().write(folder.path("store.db-wal"), "log");
        // Takes the name that the damaged store would get, so the store has to add "-2" and leave
        // the earlier file as it was.
        files().write(folder.path("store.damaged-20250101-120000.db"), "earlier");
        std::vector<std::string> lines;
        watchLog([&](std::string_view line) { lines.emplace_back(line); });

        Store replaced(folder.path("store.db"));
        // The watcher refers to the local lines, and only the messages from opening the store
        // matter here.
        watchLog({});
        EXPECT_EQ(replaced.condition(), Store::Condition::Replaced) << damage;
        EXPECT_EQ(files().read(folder.path("store.damaged-20250101-120000-2.db")), damaged) << damage;
        EXPECT_EQ(files().read(folder.path("store.damaged-20250101-120000-2.db-wal")), "log") << damage;
        EXPECT_EQ(files().read(folder.path("store.damaged-20250101-120000.db")), "earlier") << damage;
        // A log left here would lie beside a store it does not belong to.
        EXPECT_FALSE(files().exists(folder.path("store.db-wal"))) << damage;
        EXPECT_EQ(
            std::ranges::count_if(lines,
                                  [](const std::string& line) {
                                      return line.find("store.damaged-20250101-120000-2.db, and 0 records") !=
                                             std::string::npos;
                                  }),
            1)
            << damage;
        EXPECT_EQ(replaced.carriedRecords(), 0u) << damage;

        EXPECT_FALSE(replaced.get("a"));
        EXPECT_TRUE(replaced.set("key", "value"));
        // Once the replacement has been told, a store opened on the same file is sound again, even
        // while this one is still open.
        replaced.replacementTold();
        Store reopened(folder.path("store.db"));
        EXPECT_EQ(reopened.condition(), Store::Condition::Sound);
        EXPECT_EQ(reopened.get("key"), "value");
    }
}

TEST(Store, TheRecordsOnIntactPagesOfADamagedStoreAreCarried) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    constexpr int kRecords = 60;
    const auto keyOf = [](int record) { return fmt::format("key{:02}", record); };
    // Each value repeats a single byte, so the text of a key can never turn up inside a value. The
    // search of the lost page below relies on that.
    const auto valueOf = [](int record) { return std::string(300, static_cast<char>(record)); };
    {
        // The scope closes the store, so the file is complete before its bytes are changed.
        Store sound(path);
        for (int record = 0; record < kRecords; ++record) sound.set(keyOf(record), valueOf(record));
    }
    // A leaf of the table in the middle of the file; the first pages are the schema, the table's root
    // and the key's index.
    constexpr std::size_t kPageSize = 4096;
    // Counted from zero, so the damage covers bytes 20,480 to 24,575.
    constexpr std::size_t kDamagedPage = 5;
    std::string bytes = files().read(path).value();
    // At least one more page follows the damaged one, so the records behind the gap are tested
    // too.
    ASSERT_GT(bytes.size(), (kDamagedPage + 2) * kPageSize);
    // Kept from before the damage, as it tells which records have to be missing afterwards.
    const std::string lostPage = bytes.substr(kDamagedPage * kPageSize, kPageSize);
    std::fill_n(bytes.begin() + kDamagedPage * kPageSize, kPageSize, '\xa5');
    files().write(path, bytes);

    Store replaced(path);
    EXPECT_EQ(replaced.condition(), Store::Condition::Replaced);
    // The file set aside still has the damage as it was found, since the records are copied out
    // and nothing is repaired in place.
    EXPECT_EQ(files().read(folder.path("store.damaged-20250101-120000.db")), bytes);
    int lost = 0;
    for (int record = 0; record < kRecords; ++record) {
        const bool onLostPage = lostPage.find(keyOf(record)) != std::string::npos;
        lost += onLostPage;
        // Checks both directions: a record on the lost page is gone, and any other comes back with
        // its full value.
        EXPECT_EQ(replaced.get(keyOf(record)), onLostPage ? std::nullopt : std::optional(valueOf(record)))
            << keyOf(record);
    }
    EXPECT_GT(lost, 0);
    // A record takes a little over 300 bytes, so a page of 4,096 holds about 13 of the 60. A
    // larger loss would mean that intact pages were given up too.
    EXPECT_LT(lost, kRecords / 3);
}

TEST(Store, TheWholePagesOfATruncatedStoreAreCarried) {
    clock::simulate();
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    // Small enough together to fit on a single page of the table.
    const std::map<std::string, std::string> records = {
        {"HpmtmX1", std::string(90, 'g')},
        {"wxPz4cB", std::string(70, 'l')},
        {"i2v7Ak4", std::string(30, 'p')},
        {"WllucA1", std::string(160, 'u')},
        {"DesktopDeviceId", "0123456789abcdef0123456789abcdef"}};
    {
        Store played(path);
        for (const auto& [key, value] : records) ASSERT_TRUE(played.set(key, value));
    }
    // The schema, the table and the key's index, of which the last is cut off.
    constexpr std::int64_t kPageSize = 4096;
    ASSERT_EQ(files().size(path), 3 * kPageSize);
    // The table's page stays whole and the index is gone, so the records must be found without the
    // index.
    std::filesystem::resize_file(path, 2 * kPageSize);
    const std::string truncated = files().read(path).value();

    Store replaced(path);
    EXPECT_EQ(replaced.condition(), Store::Condition::Replaced);
    for (const auto& [key, value] : records) EXPECT_EQ(replaced.get(key), value) << key;
    // Compared inside EXPECT_TRUE, so a failure does not print two pages of binary data.
    EXPECT_TRUE(files().read(folder.path("store.damaged-20250101-120000.db")) == truncated);
}

TEST(Store, AStoreLockedByAnotherProgramIsLeftAloneAndTakesNoWrites) {
    const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    // The temporary store is closed at the end of this statement and holds nothing when the other
    // program takes its lock.
    ASSERT_TRUE(Store(path).set("key", "value"));
    // An exclusive lock keeps readers out too; an immediate one lets them in.
    for (const auto& [lock, readable] : {std::pair{"BEGIN EXCLUSIVE", false}, {"BEGIN IMMEDIATE", true}}) {
        const Store::Condition expected = readable ? Store::Condition::InUse : Store::Condition::InUseUnread;
        // Lives until the end of the pass, so the lock is released before the next one is taken.
        const OtherProgram other(path, lock);
        // Taken after the lock, so that any later difference comes from the store under test.
        const std::string bytes = files().read(path).value();
        const auto names = namesIn(folder.path());
        constexpr auto kWait = 200ms;

        const auto start = std::chrono::steady_clock::now();
        Store locked(path, kWait);
        const auto opened = std::chrono::steady_clock::now();
        EXPECT_FALSE(locked.set("key", "other"));
        const auto refused = std::chrono::steady_clock::now();
        EXPECT_EQ(locked.condition(), expected) << lock;
        EXPECT_EQ(locked.lastWriteFailure(), Store::WriteFailure::InUse) << lock;
        // Opening waits out the whole time it was given, in case the other program finishes.
        EXPECT_GE(opened - start, kWait) << lock;
        // A write is refused almost at once. Waiting again for each one would stall the caller
        // every time.
        EXPECT_LT(refused - opened, 50ms) << lock;
        EXPECT_EQ(locked.get("key"), readable ? std::optional("value"s) : std::nullopt) << lock;
        EXPECT_EQ(files().read(path), bytes) << lock;
        // A locked store is not a damaged one, so nothing may be moved aside or created beside it.
        EXPECT_EQ(namesIn(folder.path()), names) << lock;
    }
    EXPECT_EQ(Store(path).condition(), Store::Condition::Sound);
    // The refused write was dropped and not kept for later, so the first value is still there.
    EXPECT_EQ(Store(path).get("key"), "value");
}

TEST(Store, ANewStoreThatTheFullDiskRefusedStartsAtTheFirstWriteWithRoom) {
    test::FailingDisk disk;
    const test::ScratchDirectory folder;
    disk.setFull(true);
    Store store(folder.path("store.db"));
    // The constructor does not throw on a full disk. The object stays usable, and the condition
    // tells of the failure.
    EXPECT_EQ(store.condition(), Store::Condition::Unusable);
    EXPECT_FALSE(store.set("key", "lost"));

    disk.setFull(false);
    // The same object creates its store now, without being constructed again. The value refused
    // before is lost.
    EXPECT_TRUE(store.set("key", "kept"));
    EXPECT_EQ(store.condition(), Store::Condition::Sound);
    EXPECT_EQ(Store(folder.path("store.db")).get("key"), "kept");
}

TEST(Store, AKilledWriterLeavesAWholeValue) {
    const test::ScratchDirectory folder;
    // Far larger than one page, so a kill has a good chance of falling in the middle of a write.
    constexpr std::size_t kSize = 500'000;
    ASSERT_TRUE(Store(folder.path("store.db")).set("key", std::string(kSize, 'a')));
    // The different lifetimes let the kill fall at different points of opening and writing.
    for (const auto lifetime : {10ms, 23ms, 37ms, 61ms}) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            Store store(folder.path("store.db"));
            // The loop has no end, so the child never gets back into the test program. The filler
            // wraps around after 255.
            for (unsigned char filler = 0;; ++filler) store.set("key", std::string(kSize, filler));
        }
        std::this_thread::sleep_for(lifetime);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        // The fallback is one character long, so a missing value fails the comparison below just
        // as a torn one does.
        const std::string value = Store(folder.path("store.db")).get("key").value_or("?");
        // Each write uses a single byte throughout. A mixture of two writes, or one cut short,
        // differs from a full run of its first byte.
        EXPECT_TRUE(value == std::string(kSize, value.front()));
    }
}

TEST(Gzip, InflatesWhatTheGzipProgramMadeWithinTheCap) {
    const test::ScratchDirectory folder;
    const std::string plain = std::string(100'000, 'z') + "end";
    files().write(folder.path("text"), plain);
    // The program replaces the file with "text.gz".
    ASSERT_EQ(std::system(("gzip " + folder.path("text")).c_str()), 0);
    std::string packed = files().read(folder.path("text.gz")).value();

    EXPECT_TRUE(isGzip(packed));
    // The cap is inclusive: output of just that size passes, and one byte less makes the whole
    // call fail instead of cutting the text.
    EXPECT_TRUE(gunzip(packed, plain.size()) == plain);
    EXPECT_FALSE(gunzip(packed, plain.size() - 1));
    // Without its last byte the trailer is incomplete, which counts as a failure although the
    // compressed data is all there.
    EXPECT_FALSE(gunzip(packed.substr(0, packed.size() - 1)));
    EXPECT_FALSE(gunzip(""));
    // The last eight bytes are a four-byte CRC-32 and a four-byte length, so this flips one bit in
    // the first byte of the CRC.
    packed[packed.size() - 8] ^= 1;  // The checksum.
    EXPECT_FALSE(gunzip(packed));
}
