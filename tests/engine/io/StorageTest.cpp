#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Gzip.h"
#include "engine/io/Store.h"
#include "tests/support/ScratchDirectory.h"

using namespace engine;
using namespace std::literals;

TEST(Files, SearchesThePathsInOrderThenTheRootButNeverTheWorkingDirectory) {
    const test::ScratchDirectory root;
    Files files;
    files.setAssetRoot(root.path());
    for (const std::string folder : {"", "first/", "second/", "elsewhere/"}) {
        ASSERT_TRUE(files.createDirectory(root.path(folder)));
        ASSERT_TRUE(files.write(root.path(folder + "a"), "in " + folder));
    }
    ASSERT_TRUE(files.write(root.path("elsewhere/b"), "b"));
    ASSERT_EQ(chdir(root.path("elsewhere").c_str()), 0);

    EXPECT_EQ(files.read("a"), "in ");
    files.addSearchPath("second");
    EXPECT_EQ(files.read("a"), "in second/");
    files.addSearchPath(root.path("first"), true);
    EXPECT_EQ(files.read("a"), "in first/");
    EXPECT_EQ(files.size("a"), 9);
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 1);
}

TEST(Files, TheWritableDirectoryFollowsTheDataHome) {
    const test::ScratchDirectory home;
    setenv("XDG_DATA_HOME", home.path("data").c_str(), 1);
    EXPECT_EQ(Files().writableDirectory(), home.path("data/voroziz/"));
    EXPECT_TRUE(files().isDirectory(home.path("data/voroziz")));
}

TEST(Store, KeepsAnyBytesUnderAnyKey) {
    const test::ScratchDirectory folder;
    const std::string key = "'); DROP TABLE kv; --";
    {
        Store first(folder.path("store.db"));
        EXPECT_TRUE(first.set(key, "old") && first.set(key, "a\0\xff"s) && first.set("empty", {}));
    }
    Store second(folder.path("store.db"));
    EXPECT_EQ(second.get(key), "a\0\xff"s);
    EXPECT_EQ(second.get("empty"), "");
    EXPECT_FALSE(second.get("absent"));
}

TEST(Store, AForeignFileIsReportedOnceAndLeftAlone) {
    const test::ScratchDirectory folder;
    const std::string foreign(4096, 'x');
    files().write(folder.path("store.db"), foreign);
    int lines = 0;
    watchLog([&](std::string_view line) { lines += line.find("store.db") != line.npos; });

    Store broken(folder.path("store.db"));
    EXPECT_FALSE(broken.set("key", "value"));
    EXPECT_FALSE(broken.get("key"));
    watchLog({});
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(files().read(folder.path("store.db")), foreign);
}

TEST(Store, AKilledWriterLeavesAWholeValue) {
    const test::ScratchDirectory folder;
    constexpr std::size_t kSize = 500'000;
    ASSERT_TRUE(Store(folder.path("store.db")).set("key", std::string(kSize, 'a')));
    for (const auto lifetime : {10ms, 23ms, 37ms, 61ms}) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            Store store(folder.path("store.db"));
            for (unsigned char filler = 0;; ++filler) store.set("key", std::string(kSize, filler));
        }
        std::this_thread::sleep_for(lifetime);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        const std::string value = Store(folder.path("store.db")).get("key").value_or("?");
        EXPECT_TRUE(value == std::string(kSize, value.front()));
    }
}

TEST(Gzip, InflatesWhatTheGzipProgramMadeWithinTheCap) {
    const test::ScratchDirectory folder;
    const std::string plain = std::string(100'000, 'z') + "end";
    files().write(folder.path("text"), plain);
    ASSERT_EQ(std::system(("gzip " + folder.path("text")).c_str()), 0);
    std::string packed = files().read(folder.path("text.gz")).value();

    EXPECT_TRUE(isGzip(packed));
    EXPECT_TRUE(gunzip(packed, plain.size()) == plain);
    EXPECT_FALSE(gunzip(packed, plain.size() - 1));
    EXPECT_FALSE(gunzip(packed.substr(0, packed.size() - 1)));
    EXPECT_FALSE(gunzip(""));
    packed[packed.size() - 8] ^= 1;  // The checksum.
    EXPECT_FALSE(gunzip(packed));
}
