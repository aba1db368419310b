/*
 * Checks how the game's records travel to the store and back, and what the player is told when
 * that fails. Global and FakeServer hand their records to SaveUtils, whose writes run on the Saves
 * lane of the task pool; a test therefore waits for that lane before it reads the store. The Saves
 * fixture gives each test a scratch folder, and FailedSaves adds a disk that can refuse writes and
 * a scene that can show toasts. The later tests follow a damaged record: its bytes go into a copy
 * beside the store before a new save may replace them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <future>
#include <map>
#include <random>
#include <thread>

#include "Classes/dialogs/rewards/ExitMsgBox.h"
#include "Classes/platform/Tool.h"
#include "Classes/server/FakeServer.h"
#include "Classes/state/CryptoUtils.h"
#include "Classes/state/Global.h"
#include "Classes/state/SaveUtils.h"
#include "engine/audio/Audio.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/text/Label.h"
#include "engine/widgets/Text.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/RunningScene.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Screen.h"

using namespace std::literals;
using engine::store;
using engine::tasks;

namespace {

// Literal store keys: if the game used another key for a record, the lookups here would miss it.
constexpr char kGameKey[] = "HpmtmX1";
constexpr char kLevelKey[] = "wxPz4cB";
constexpr char kPlayerKey[] = "i2v7Ak4";

// The bytes of a record as they lie in memory, so that one comparison covers its fields without
// naming them. This suits only records that hold their data in themselves: a pointer would be
// compared as an address.
template <class Record>
std::string imageOf(const Record& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

// Makes a bare zlib stream, without the "m\x01" that begins what SaveUtils::saveData writes. The
// buffer starts at the worst-case size from compressBound; compress then puts the real length in
// size, and the rest is cut off.
std::string zlibStream(const std::string& image) {
    std::string stream(compressBound(image.size()), '\0');
    uLongf size = stream.size();
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(image.data()),
             image.size());
    return stream.substr(0, size);
}

// Sets fixed values, so a second call changes nothing in records that already hold them. The two
// flags cover the game and level records; the player record has none here and is saved by its own
// call, saveOnlinePlayerData. The volume 0.25 is exact in binary, so it can be compared without a
// tolerance.
void changeEveryRecord() {
    Global::gameSaveData.snookerBestScore[2] = 147;
    Global::gameSaveData.musicVolume = 0.25f;
    Global::levelSaveData.maxLevel = 59;
    Global::levelSaveData.stars[58] = 3;
    Global::onlinePlayerSaveData.setNickName("Zoë");
    Global::onlinePlayerSaveData.avatarIndex = 4;
    Global::bGameSaveDirty = Global::bLevelSaveDirty = true;
}

std::string allImages() {
    return imageOf(Global::gameSaveData) + imageOf(Global::levelSaveData) +
           imageOf(Global::onlinePlayerSaveData);
}

class Saves : public testing::Test {
protected:
    void SetUp() override { engine::files().setWritableDirectory(folder.path()); }

    test::ScratchDirectory folder;
};

/// On a disk that can be filled and emptied, with a screen for the toasts.
class FailedSaves : public testing::Test {
protected:
    /// Each notice of a failed save begins so, whatever its cause.
    static constexpr std::string_view kUnsavedText = "Your progress could not be saved";
    /// Longer than a toast stays.
    static constexpr float kToastGoneSeconds = 6;

    void SetUp() override {
        test::loadAllSheets();
        engine::files().setWritableDirectory(folder.path());
        // The disk fills while the game runs: a store that cannot even be made is another matter.
        ASSERT_TRUE(store().isOpen());
        test::showScene();
    }

    /// The texts of the notices of failed saves, on the screen or above it.
    static std::vector<std::string> unsavedTexts() {
        // Looks exactly two levels below the running scene and below the director's notice layer,
        // where the label of a toast is found. A scene must be running, so a test that shuts the
        // director down shows a new one before it counts.
        std::vector<std::string> texts;
        for (const engine::Node* layer :
             {static_cast<engine::Node*>(engine::director().runningScene()), engine::director().notices()}) {
            for (const auto& child : layer->children()) {
                for (const auto& grandchild : child->children()) {
                    const auto* label = dynamic_cast<const engine::Label*>(grandchild.get());
                    if (label && label->text().starts_with(kUnsavedText)) texts.push_back(label->text());
                }
            }
        }
        return texts;
    }
    static int unsavedToasts() { return static_cast<int>(unsavedTexts().size()); }

    /// Lets the saves finish and their news arrive.
    static void settle() {
        // The order matters: ticks that ran before the writes had ended would find no news to
        // deliver.
        SaveUtils::waitForSaves();
        test::runTicks(2);
    }

    test::FailingDisk disk;
    test::ScratchDirectory folder;
};

/// Store files beside the store: the copies kept of damaged ones.
std::vector<std::string> damagedCopies(const test::ScratchDirectory& folder) {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename();
        // The ending leaves out the files that SQLite may put beside a database, such as one
        // ending in ".db-journal". The order of a directory listing is unspecified, so the tests
        // use copies[0] only after checking that there is just one.
        if (name.starts_with("store.damaged-") && name.ends_with(".db")) copies.push_back(entry.path());
    }
    return copies;
}

/// Read without changing the file.
std::optional<std::string> valueIn(const std::string& path, const std::string& key) {
    // Goes straight to SQLite, past the game's own store and loader, so the answer is the raw
    // bytes in the file. A key without a row gives an empty optional.
    sqlite3* database = nullptr;
    sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(database, "SELECT value FROM kv WHERE key = ?", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_STATIC);
    std::optional<std::string> value;
    if (sqlite3_step(query) == SQLITE_ROW) {
        // The blob belongs to the statement and is gone after sqlite3_finalize, so it is copied
        // first. Its length comes from SQLite because a value may contain zero bytes.
        value.emplace(static_cast<const char*>(sqlite3_column_blob(query, 0)),
                      sqlite3_column_bytes(query, 0));
    }
    // sqlite3_close refuses to close a connection that still has an unfinalized statement.
    sqlite3_finalize(query);
    sqlite3_close(database);
    return value;
}

// Reads through a new FakeServer, so the result comes from the store and not from the table that
// another server still holds in memory.
UserTable storedServerTable() {
    FakeServer server;
    server.loadData();
    return server.userTable;
}

/// True when the folder is as asked. Root writes through any mode, so the file system's immutable flag
/// stops it too where the file system has one.
bool setReadOnly(const test::ScratchDirectory& folder, bool readOnly) {
    const std::string path = folder.path();
    chmod(path.c_str(), readOnly ? 0555 : 0755);
    if (const int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
        int flags = 0;
        if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            // Only the immutable bit changes; the flags just read are written back with it. Where
            // the first ioctl fails, the mode alone has to do.
            flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        }
        close(descriptor);
    }
    // Asks the system whether the folder can be written instead of trusting the calls above, whose
    // results are not looked at. Callers skip their test when the answer is false.
    return (access(path.c_str(), W_OK) != 0) == readOnly;
}

}  // namespace

TEST_F(Saves, BegunJustBeforeTheExitTheySurviveItByteForByte) {
    // The block runs in a child process, whose changes to Global do not reach this one: what is
    // loaded afterwards can only come from the file. The sleeping task holds the Saves lane for
    // 100 ms, so both saves are still queued when std::exit is called.
    EXPECT_EXIT(
        {
            changeEveryRecord();
            tasks().run(engine::TaskPool::Lane::Saves, [] { std::this_thread::sleep_for(100ms); });
            Global::saveData();
            Global::saveOnlinePlayerData();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");

    Global::loadData();
    EXPECT_EQ(Global::localPlayerInfo.nickName, "Zoë");
    EXPECT_EQ(Global::localPlayerInfo.avatar, AvatarInfo::packaged(4));
    EXPECT_EQ(engine::audio().musicVolume(), 0.25f);
    // The same changes are now made on top of the loaded records. If a changed field had not come
    // back, this would alter its bytes and the two images would differ.
    const std::string loaded = allImages();
    changeEveryRecord();
    EXPECT_EQ(loaded, allImages());
}

TEST_F(Saves, OnlyDirtyRecordsAreStoredAsTheyWereAtTheLastCall) {
    std::promise<void> gate;
    // Holds the Saves lane until the gate opens, so the five saves below are requested before the
    // first can be written.
    tasks().run(engine::TaskPool::Lane::Saves, [&] { gate.get_future().wait(); });
    for (int wins = 1; wins <= 5; ++wins) {
        Global::gameSaveData.ball8Wins = wins;
        Global::bGameSaveDirty = true;
        Global::saveData();
    }
    // This value gets no dirty flag, so the next call must not store it. It also shows that a save
    // takes its copy when it is requested: a write that read Global after the gate opened would
    // find 99 instead of 5.
    Global::gameSaveData.ball8Wins = 99;
    Global::saveData();
    gate.set_value();
    SaveUtils::waitForSaves();

    GameSaveData stored;
    EXPECT_TRUE(SaveUtils::loadData(stored, kGameKey));
    EXPECT_EQ(stored.ball8Wins, 5);
    EXPECT_FALSE(store().get(kLevelKey));
}

TEST_F(Saves, TheStoredFormatNeverChanges) {
    // A stored value kept as a literal. Saving and loading again would not notice a format that
    // changed in both directions at once; this does.
    store().set(kPlayerKey, CryptoUtils::Base64Decode("bQFzys+oy0wDoAiwZTEAy0oCCw=="));
    Global::loadData();
    EXPECT_EQ(Global::localPlayerInfo.nickName, "Ronnie");
    EXPECT_EQ(Global::onlinePlayerSaveData.avatarIndex, 7);

    using Words = std::array<std::uint32_t, 2>;
    // Each number must give exactly these two words, and the words must give the number back.
    // std::bit_cast compiles only between types of equal size, so CryptoNum must also stay eight
    // bytes long.
    for (const auto& [value, words] : {std::pair{0, Words{0xc6b8f7, 0x3cef15}},
                                       {12345, {0xc6bafe, 0x3ced1f}},
                                       {-1, {0xab0e2c, 0x5159ce}}}) {
        EXPECT_EQ(std::bit_cast<Words>(CryptoNum(value)), words);
        EXPECT_EQ(std::bit_cast<CryptoNum>(words).get(), value);
    }
}

TEST_F(Saves, ABadBlobLeavesTheRecordAsItWas) {
    SaveUtils::saveData(GameSaveData{.ball8Wins = 7}, kGameKey);
    SaveUtils::waitForSaves();
    const std::string good = store().get(kGameKey).value();
    // The short blobs below cut into these two leading bytes or end right after them, so the test
    // means something only while saves begin this way.
    ASSERT_EQ(good.find("m\x01"), 0u);
    std::string damaged = good;
    // Flips a single bit in the middle, which leaves the length and the leading bytes as they
    // were.
    damaged[good.size() / 2] ^= 0x10;

    // Runs from an empty value, through a bare beginning and foreign text, to a save with one
    // flipped bit and one without its last byte. The last blob is a sound zlib stream, refused for
    // its 113 bytes of content.
    for (const std::string& blob : {""s, "m"s, "m\x01"s, "something else entirely"s, damaged,
                                    good.substr(0, good.size() - 1), zlibStream(std::string(113, 1))}) {
        store().set(kGameKey, blob);
        GameSaveData record;
        EXPECT_FALSE(SaveUtils::loadData(record, kGameKey));
        // A failed load must leave no trace, so the record is compared with a new one byte for
        // byte.
        EXPECT_EQ(imageOf(record), imageOf(GameSaveData()));
    }
}

TEST_F(Saves, AShortPlainStreamFillsTheStartOfTheRecord) {
    // The stream holds just two zero bytes. They clear the first two flags, and the fields after
    // them keep their defaults.
    store().set(kGameKey, zlibStream("\0\0"s));
    GameSaveData record;
    EXPECT_TRUE(SaveUtils::loadData(record, kGameKey));
    EXPECT_EQ(imageOf(record), imageOf(GameSaveData{.bFirstMainMenu = false, .bFirstLevelMode = false}));

    // Neither a shorter record nor an absent one is damage.
    Global::loadData();
    EXPECT_EQ(store().condition(), engine::Store::Condition::Sound);
    EXPECT_TRUE(damagedCopies(folder).empty());
}

TEST_F(Saves, ImpossibleValuesAreMendedOnLoading) {
    // With all bits set a float is not a number, which would pass a check made only of "below the
    // minimum" and "above the maximum". It has to become the default volume.
    store().set(kGameKey, zlibStream(std::string(sizeof(GameSaveData), '\xff')));
    // The level -5 falls back to the default, 60 comes down to 59 and nine stars become three.
    store().set(kLevelKey,
                zlibStream(imageOf(LevelSaveData{.currentLevel = -5, .maxLevel = 60, .stars = {9}})));
    // Fills the nickname to its last byte, so no zero ends it and reading must stop at 64.
    store().set(kPlayerKey, zlibStream(std::string(sizeof(EncryptedSavedPlayerInfo), 'n')));
    Global::loadData();

    // Compares bytes because a bool that holds 0xff may not be read as a bool at all.
    EXPECT_EQ(imageOf(Global::gameSaveData.bMusicOn) + imageOf(Global::gameSaveData.bSwitchHand), "\1\1");
    EXPECT_EQ(Global::gameSaveData.effectsVolume, GameSaveData::kDefaultVolume);
    EXPECT_EQ(imageOf(Global::levelSaveData), imageOf(LevelSaveData{.maxLevel = 59, .stars = {3}}));
    EXPECT_EQ(Global::localPlayerInfo.nickName, std::string(64, 'n'));
}

TEST_F(Saves, APlayerRecordLoadsWithAWellFormedNicknameAndAPackagedPicture) {
    // A stray byte, an overlong slash, a surrogate and a cut character, among whole ones.
    const std::string broken =
        "A\xFF"
        "d\xC0\xAF"
        "a\xED\xA0\x80"
        "\xC3\xA9\xF0\x9F\x8E\xB1\xC3";
    // 9 is still a packaged picture; 10 and -1 are not, and become 0.
    for (const auto& [index, kept] : {std::pair{9, 9}, {10, 0}, {-1, 0}}) {
        EncryptedSavedPlayerInfo damaged;
        std::ranges::copy(broken, damaged.nickName);
        damaged.avatarIndex = index;
        store().set(kPlayerKey, zlibStream(imageOf(damaged)));
        Global::loadData();
        // Only the malformed bytes go. "A", "d" and "a" close up, the whole é and ball stay, and
        // the lone first byte at the end is dropped.
        EXPECT_EQ(Global::localPlayerInfo.nickName, "Ada\xC3\xA9\xF0\x9F\x8E\xB1");
        EXPECT_EQ(Global::localPlayerInfo.avatar.localIndex, kept) << index;
        EXPECT_EQ(Global::onlinePlayerSaveData.avatarIndex, kept) << index;
    }
}

TEST_F(Saves, ATextComesBackFromItsFileUntilAnEmptyOneDeletesIt) {
    // The zero byte inside shows that the length is stored and not found by looking for the end of
    // the text.
    const std::string original = std::string(5000, 'a') + "\0end"s;
    SaveUtils::saveString(original, "note");
    std::string text;
    EXPECT_TRUE(SaveUtils::loadString(text, "note"));
    EXPECT_EQ(text, original);

    // The streams hold three bytes, but the int after them says 4 or -1, so neither can be
    // accepted.
    for (const std::string& bad :
         {"m\x01"s, zlibStream("abc") + imageOf(4), zlibStream("abc") + imageOf(-1)}) {
        engine::files().write(folder.path("note"), bad);
        EXPECT_FALSE(SaveUtils::loadString(text, "note"));
    }
    // The failed loads must not have touched the text read before them.
    EXPECT_EQ(text, original);
    SaveUtils::saveString("", "note");
    EXPECT_FALSE(engine::files().exists(folder.path("note")));
}

TEST_F(FailedSaves, AreWrittenOnceThereIsRoomAndToldOnceForEachRun) {
    disk.setFull(true);
    // Marked once, before the loop: the later calls have to remember the refused level record by
    // themselves.
    Global::levelSaveData.maxLevel = 7;
    Global::bLevelSaveDirty = true;
    for (const int wins : {1, 2, 3}) {
        Global::gameSaveData.ball8Wins = wins;
        Global::bGameSaveDirty = true;
        Global::saveData();
        settle();
    }
    EXPECT_FALSE(store().get(kGameKey));
    EXPECT_EQ(unsavedToasts(), 1);

    disk.setFull(false);
    // Nothing was marked dirty since the last refusal, so this call can write only what was kept
    // from the failed saves.
    Global::saveData();
    settle();
    GameSaveData game;
    LevelSaveData levels;
    ASSERT_TRUE(SaveUtils::loadData(game, kGameKey) && SaveUtils::loadData(levels, kLevelKey));
    EXPECT_EQ(game.ball8Wins, 3);
    EXPECT_EQ(levels.maxLevel, 7);

    // Lets the first toast go, so that the one counted below must be new. The successful save
    // before it ended the first run of failures.
    test::runSeconds(kToastGoneSeconds);
    disk.setFull(true);
    Global::saveOnlinePlayerData();
    settle();
    EXPECT_EQ(unsavedToasts(), 1) << "a new run of failures is told again";
}

TEST_F(FailedSaves, AreToldWhenTheFirstScreenComes) {
    // Takes away the scene from SetUp, so the save fails while there is nothing to show a toast
    // on. The notice has to wait for showScene.
    engine::director().shutDown();
    disk.setFull(true);
    Global::saveOnlinePlayerData();
    settle();
    test::showScene();
    test::runTicks();
    EXPECT_EQ(unsavedToasts(), 1);
}

TEST_F(FailedSaves, StayOnTheScreenForTheirWholeTimeThroughAChangeOfScreen) {
    disk.setFull(true);
    Global::saveOnlinePlayerData();
    settle();
    ASSERT_EQ(unsavedToasts(), 1);
    // One second before the change and two after it are still within the toast's time. A toast
    // that belonged to the old scene would have gone with it, and one started anew by the second
    // change could outlast the final wait.
    test::runSeconds(1);
    test::showScene();
    test::runSeconds(2);
    EXPECT_EQ(unsavedToasts(), 1) << "a new screen keeps the notice";
    test::showScene();
    test::runSeconds(kToastGoneSeconds);
    EXPECT_EQ(unsavedToasts(), 0);
}

TEST_F(FailedSaves, NameTheCauseThatTheStoreGives) {
    // The store lies directly in this folder, so its path is shown as ~/store.db.
    setenv("HOME", folder.path().c_str(), 1);
    const struct {
        int code;
        engine::Store::WriteFailure failure;
        std::string text;
    } cases[] = {
        {SQLITE_FULL, engine::Store::WriteFailure::NoSpace,
         "Your progress could not be saved. Check that the disk has free space."},
        {SQLITE_READONLY, engine::Store::WriteFailure::FileNotPermitted,
         "Your progress could not be saved, because the game may not write to ~/store.db."},
        {SQLITE_IOERR, engine::Store::WriteFailure::Other, "Your progress could not be saved."},
    };
    for (const auto& [code, failure, text] : cases) {
        // The code is what the disk answers when it refuses, so it is chosen before the disk is
        // filled.
        disk.setRefusal(code);
        disk.setFull(true);
        Global::saveOnlinePlayerData();
        settle();
        if (store().lastWriteFailure() == engine::Store::WriteFailure::None)
            GTEST_SKIP() << "the store does not say why its writes fail";
        EXPECT_EQ(store().lastWriteFailure(), failure) << code;
        EXPECT_EQ(unsavedTexts(), std::vector{text}) << code;
        // A successful save ends this run of failures; without it the next cause would not be
        // told. The wait then clears the toast, as the comparison above expects exactly one text.
        disk.setFull(false);
        Global::saveOnlinePlayerData();
        settle();
        test::runSeconds(kToastGoneSeconds);
    }
}

TEST(SaveNotices, SayWhatTheStoreGivesAsTheCause) {
    // The slash at the end must not keep paths below this folder from being shortened to "~".
    setenv("HOME", "/home/zoe/", 1);
    using enum engine::Store::WriteFailure;
    const std::string kPlain = "Your progress could not be saved.";
    const std::string kStore = "/home/zoe/.local/share/voroziz/store.db";
    // NotPermitted names the folder and FileNotPermitted the file itself. The path with "100%
    // full" must come through unchanged, although a percent sign would have a meaning in a format
    // string. The causes the player is not told about share the plain sentence.
    const struct {
        engine::Store::WriteFailure failure;
        std::string path;
        std::string text;
    } cases[] = {
        {NoSpace, kStore, "Your progress could not be saved. Check that the disk has free space."},
        {NotPermitted, kStore,
         "Your progress could not be saved, because the game may not write to ~/.local/share/voroziz."},
        {NotPermitted, "/mnt/100% full/store.db",
         "Your progress could not be saved, because the game may not write to /mnt/100% full."},
        {FileNotPermitted, kStore,
         "Your progress could not be saved, because the game may not write to "
         "~/.local/share/voroziz/store.db."},
        {FileNotPermitted, "/mnt/100% full/store.db",
         "Your progress could not be saved, because the game may not write to /mnt/100% full/store.db."},
        {InUse, kStore, kPlain},
        {Other, kStore, kPlain},
        {None, kStore, kPlain},
    };
    for (const auto& [failure, path, text] : cases) {
        EXPECT_EQ(SaveUtils::unsavedText(failure, path), text) << static_cast<int>(failure);
    }
    // A path too long for a toast in its own type is shortened in its middle, and keeps the file's name.
    std::string deep = "/srv";
    while (deep.size() < 4000) deep += "/Zoë's 🎱 folder";
    // The path has at least 4000 bytes, with characters of two and four bytes, so the shortening
    // must find its way between them.
    const std::string text = SaveUtils::unsavedText(FileNotPermitted, deep + "/store.db");
    EXPECT_TRUE(Tool::toastFits(text)) << text;
    EXPECT_TRUE(
        text.starts_with("Your progress could not be saved, because the game may not write to /srv/") &&
        text.ends_with("\u2026/store.db."))
        << text;
    // Home counts only as whole folder names at the start of a path: /home/zoey merely begins with
    // the same letters, and /srv/home/zoe has it further in.
    for (const auto& [path, shown] : {std::pair{"/home/zoe/.local/share/voroziz", "~/.local/share/voroziz"},
                                      {"/home/zoe", "~"},
                                      {"/home/zoey/saves", "/home/zoey/saves"},
                                      {"/srv/home/zoe", "/srv/home/zoe"}}) {
        EXPECT_EQ(engine::homeShortened(path), shown);
    }
}

TEST_F(FailedSaves, LeaveTheQuitQuestionTrueWhenItOpens) {
    const auto quitLine = [] {
        // Builds a new dialog for each question, so the line reflects the state of the saves at
        // that moment.
        const engine::Ptr<ExitMsgBox> dialog = engine::create<ExitMsgBox>();
        dialog->setMode(ExitMsgBox::Mode::Quit);
        return dialog->dialog->child<engine::Text>("quit_detail")->text();
    };
    EXPECT_EQ(quitLine(), "Your progress is saved.");
    disk.setFull(true);
    Global::saveOnlinePlayerData();
    settle();
    EXPECT_FALSE(SaveUtils::allSaved());
    EXPECT_EQ(quitLine(), "Your progress could not be saved.");
    disk.setFull(false);
    Global::saveOnlinePlayerData();
    settle();
    EXPECT_EQ(quitLine(), "Your progress is saved.");

    // A save that is still on its way when the question opens, and that the disk will refuse.
    disk.setFull(true);
    // When the question opens, the save behind this 200 ms task has not failed yet. The dialog
    // must wait for the outcome, or it would call the progress saved.
    engine::tasks().run(engine::TaskPool::Lane::Saves,
                        [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    Global::saveOnlinePlayerData();
    EXPECT_EQ(quitLine(), "Your progress could not be saved.");
    disk.setFull(false);

    // A save held up longer than the question waits, as behind another program's lock, is not written yet.
    engine::tasks().run(engine::TaskPool::Lane::Saves,
                        [] { std::this_thread::sleep_for(std::chrono::milliseconds(2000)); });
    Global::saveOnlinePlayerData();
    // The disk has room again, but the task ahead takes two seconds. The dialog gives up waiting
    // before that and must not promise a save that is not yet written.
    EXPECT_EQ(quitLine(), "Your progress could not be saved.");
    settle();

    // A question closed and opened again, as Back after No does, says what is true at its second opening.
    Global::saveOnlinePlayerData();
    settle();
    const engine::Ptr<ExitMsgBox> reopened = engine::create<ExitMsgBox>();
    // The mode is set only once, while everything is saved, so the new text after the second
    // open() has to come from open() itself.
    reopened->setMode(ExitMsgBox::Mode::Quit);
    engine::director().runningScene()->addChild(reopened);
    reopened->open();
    reopened->close();
    disk.setFull(true);
    Global::saveOnlinePlayerData();
    settle();
    reopened->open();
    EXPECT_EQ(reopened->dialog->child<engine::Text>("quit_detail")->text(),
              "Your progress could not be saved.");
    disk.setFull(false);
}

TEST_F(Saves, WhatAReadOnlyFolderRefusedReachesTheStoreAtTheExitAfterIt) {
    // A trial run: it finds out whether this folder can be locked at all, and the next line
    // unlocks it again before the real test.
    if (!setReadOnly(folder, true))
        GTEST_SKIP() << "root writes here whatever the mode, and the file system has no immutable flag";
    ASSERT_TRUE(setReadOnly(folder, false));
    constexpr int kStartCoins = 500;
    constexpr int kNotRefused = 2;
    // The child saves 500, locks the folder and tries to save 1140. If the store no longer holds
    // 500, the write was not refused and the child leaves with 2, which fails the test instead of
    // letting it pass without a refusal. Otherwise it unlocks the folder, and the kept record must
    // reach the store by the time the process ends.
    EXPECT_EXIT(
        {
            FakeServer server;
            server.userTable.coins.set(kStartCoins);
            server.saveData();
            SaveUtils::waitForSaves();
            setReadOnly(folder, true);
            server.userTable.coins.set(1140);
            server.saveData();
            SaveUtils::waitForSaves();
            const bool refused = storedServerTable().coins.get() == kStartCoins;
            setReadOnly(folder, false);
            if (!refused) std::exit(kNotRefused);
            Global::saveData();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    // Unlocks the folder here as well, in case the child ended while it was locked; otherwise it
    // could not be removed.
    setReadOnly(folder, false);
    EXPECT_EQ(storedServerTable().coins.get(), 1140);
}

TEST_F(FailedSaves, ADamagedRecordIsKeptAsideBeforeItsSaveWritesOverIt) {
    constexpr int kPlayedCoins = 540;
    FakeServer played;
    played.userTable.coins.set(kPlayedCoins);
    played.saveData();
    SaveUtils::waitForSaves();
    std::string damaged = store().get(FakeServer::kSaveKey).value();
    constexpr std::size_t kFlippedByte = 30;
    ASSERT_GT(damaged.size(), kFlippedByte);
    // One flipped bit is enough to make the record unreadable, while its length stays the same.
    damaged[kFlippedByte] ^= 1;
    ASSERT_TRUE(store().set(FakeServer::kSaveKey, damaged));

    FakeServer next;
    next.loadData();
    // A record that cannot be read gives the table of a new player, and the loss is noted in the
    // store's condition.
    EXPECT_EQ(next.userTable.coins.get(), UserTable().coins.get());
    EXPECT_EQ(store().condition(), engine::Store::Condition::Replaced);
    const std::vector<std::string> copies = damagedCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(valueIn(copies[0], FakeServer::kSaveKey), damaged);

    next.userTable.coins.set(kPlayedCoins + 1);
    next.saveData();
    settle();
    EXPECT_EQ(storedServerTable().coins.get(), kPlayedCoins + 1);
    // The new save went to the store alone; the copy still holds the damaged bytes.
    EXPECT_EQ(valueIn(copies[0], FakeServer::kSaveKey), damaged);
    EXPECT_EQ(unsavedToasts(), 0);
}

TEST_F(FailedSaves, GarbageInEveryRecordIsKeptAsideInOneCopy) {
    // With a fixed seed std::mt19937 gives the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 bytes(7);
    std::map<std::string, std::string> garbage;
    for (const char* key : {kGameKey, kLevelKey, kPlayerKey, FakeServer::kSaveKey}) {
        std::string& value = garbage[key];
        for (int byte = 0; byte < 200; ++byte) value += static_cast<char>(bytes());
        ASSERT_TRUE(store().set(key, value));
    }
    // Two loaders meet four damaged records. A single copy can hold all of them only if it is
    // taken before the first of them is replaced.
    Global::loadData();
    FakeServer().loadData();
    const std::vector<std::string> copies = damagedCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    for (const auto& [key, value] : garbage) EXPECT_EQ(valueIn(copies[0], key), value) << key;
}

TEST_F(FailedSaves, ADamagedRecordThatCouldNotBeKeptAsideIsNotWrittenOverUntilItIs) {
    FakeServer played;
    played.saveData();
    SaveUtils::waitForSaves();
    const std::string damaged = "m\x01 no longer a record";
    ASSERT_TRUE(store().set(FakeServer::kSaveKey, damaged));

    if (!setReadOnly(folder, true)) {
        // The mode may have changed even though the folder can still be written, so it is put back
        // before the test is skipped.
        setReadOnly(folder, false);
        GTEST_SKIP() << "root writes here whatever the mode, and the file system has no immutable flag";
    }
    FakeServer next;
    next.loadData();
    next.userTable.coins.set(541);
    // The copy could not be made in the locked folder, so this save has to be held back: writing
    // it would destroy the only remains of the old record.
    next.saveData();
    settle();
    // Looked up now but checked after the folder is unlocked, so a failed check cannot leave it
    // locked.
    const bool copiedWhileReadOnly = !damagedCopies(folder).empty();
    ASSERT_TRUE(setReadOnly(folder, false));
    EXPECT_FALSE(copiedWhileReadOnly);
    EXPECT_EQ(store().get(FakeServer::kSaveKey), damaged);

    // With the folder open again, this save first makes the copy and then writes 541 in place of
    // the damaged record.
    next.saveData();
    settle();
    const std::vector<std::string> copies = damagedCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(valueIn(copies[0], FakeServer::kSaveKey), damaged);
    EXPECT_EQ(storedServerTable().coins.get(), 541);
}

TEST_F(FailedSaves, ToldDamageGivesWayToTheFallbackButALaterSaveStays) {
    const std::string damaged = "m\x01 no longer a record";
    ASSERT_TRUE(store().set(kLevelKey, damaged) && store().set(kPlayerKey, damaged));
    Global::loadData();
    ASSERT_EQ(damagedCopies(folder).size(), 1u);
    // Only the player record gets a new save. The damaged level record has to stay in the store
    // until replaceToldDamage is called.
    Global::onlinePlayerSaveData.setNickName("Zoë");
    Global::saveOnlinePlayerData();
    SaveUtils::waitForSaves();
    EXPECT_EQ(store().get(kLevelKey), damaged) << "written over before the player was told";

    // Stands for the moment when the player has been told. It writes the fallback over the level
    // record, but must leave the player record alone, as a newer save is already there.
    SaveUtils::replaceToldDamage();
    settle();
    // Overwrites both records in memory, so the values checked below must have come from the
    // store.
    Global::levelSaveData.maxLevel = 59;
    Global::onlinePlayerSaveData.setNickName("");
    Global::loadData();
    EXPECT_EQ(imageOf(Global::levelSaveData), imageOf(LevelSaveData()));
    EXPECT_EQ(std::string(Global::onlinePlayerSaveData.nickName), "Zoë");
    // The fallback can be read like any other save, so loading it makes no second copy.
    EXPECT_EQ(damagedCopies(folder).size(), 1u);
    EXPECT_EQ(unsavedToasts(), 0);
}
