#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Classes/state/Global.h"
#include "Classes/state/SaveUtils.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "tests/scenes/MenuTest.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/Screen.h"
#include "tests/support/StoreFiles.h"

using namespace engine;
using namespace test;

namespace {

constexpr char kNoRoom[] =
    "Your saved game was damaged. There is no room on the disk to keep a copy of it, so this game will not "
    "be saved until some space is freed.";
constexpr char kCarried[] =
    "Your saved game was damaged. A copy of it was kept, and what could be read was carried over.";
constexpr char kStarted[] =
    "Your saved game could not be read. A copy of it was kept, and a new one was started.";
constexpr char kCarriedInPart[] =
    "Your saved game was damaged. A copy of it was kept, and what could be read was carried over, except "
    "some large records, which remain only in the copy.";
constexpr char kUnreplaced[] =
    "Your saved game was damaged and cannot be replaced. A copy of it was kept, and this game will not be "
    "saved.";
constexpr char kUnsaved[] = "Your progress could not be saved. Check that the disk has free space.";

/// The kept copies of the store in the writable directory.
std::vector<std::string> damagedCopies() {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(files().writableDirectory())) {
        const std::string name = entry.path().filename();
        if (name.starts_with("store.damaged-") && name.ends_with(".db")) copies.push_back(name);
    }
    return copies;
}

std::string storePath() {
    return files().writableDirectory() + "store.db";
}

/// How a played store is damaged.
enum class Damage {
    Index,       ///< its key index is garbage, so that its records can be read
    Whole,       ///< the whole file is garbage, so that none can
    LargeIndex,  ///< as `Index`, after another program put more into it than may wait in memory
};

/// A played store in the writable directory, damaged so.
void makeDamagedStore(Damage damage) {
    const std::string path = storePath();
    {
        Store played(path);
        // Of no record that the game decodes, which would be damage of its own.
        for (const char* key : {"played1", "played2", "played3", "played4"}) {
            ASSERT_TRUE(played.set(key, std::string(200, 'p')));
        }
    }
    if (damage == Damage::LargeIndex) {
        runSql(path,
               "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 23) "
               "INSERT INTO kv SELECT 'other' || x, zeroblob(1048576) FROM n");
    }
    std::string bytes = files().read(path).value();
    constexpr std::size_t kPageSize = 4096;
    ASSERT_TRUE(damage == Damage::LargeIndex || bytes.size() == 3 * kPageSize);
    std::mt19937 random(7);
    const std::size_t end = damage == Damage::Whole ? bytes.size() : 3 * kPageSize;
    for (std::size_t offset = damage == Damage::Whole ? 0 : 2 * kPageSize; offset < end; ++offset) {
        bytes[offset] = static_cast<char>(random());
    }
    files().write(path, bytes);
}

struct DamageCase {
    const char* name;
    Damage damage;
    const char* replacedText;  ///< once there is room
};

void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

/// A returning player whose saved game is damaged, on a disk that is full when the game starts.
class DamagedStoreOnAFullDisk : public MenuTest, public testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        useAssets();
        makeDamagedStore(GetParam().damage);
        disk.setFull(true);
        MenuTest::SetUp();
    }

    FailingDisk disk;
};

TEST_P(DamagedStoreOnAFullDisk, IsToldInTheRunThatFindsItAndTheCopyIsToldOnceItIsKept) {
    showMenu();
    EXPECT_TRUE(showsText(kNoRoom));
    EXPECT_FALSE(showsText(kUnsaved)) << "the dialog says that nothing is saved";
    EXPECT_TRUE(damagedCopies().empty());
    tap("btn_ok");
    EXPECT_EQ(openDialog<OKMsgBox>(), nullptr);

    disk.setFull(false);
    Global::saveOnlinePlayerData();
    SaveUtils::waitForSaves();
    runSeconds(kSettleSeconds);
    EXPECT_EQ(damagedCopies().size(), 1u);
    EXPECT_FALSE(showsText(kNoRoom));
    EXPECT_TRUE(showsText(GetParam().replacedText));
    tap("btn_ok");
    EXPECT_FALSE(store().replacementUntold());

    // Back at the menu later in the run, the player hears of neither again.
    showMenu();
    EXPECT_EQ(openDialog<OKMsgBox>(), nullptr);
    EXPECT_TRUE(SaveUtils::allSaved());
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedStoreOnAFullDisk,
                         testing::Values(DamageCase{"Readable", Damage::Index, kCarried},
                                         DamageCase{"Unreadable", Damage::Whole, kStarted},
                                         DamageCase{"MoreThanMayWaitInMemory", Damage::LargeIndex,
                                                    kCarriedInPart}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

/// The store whose new file is lost just before it would take the store's place.
void loseTheNewFile(std::string_view step) {
    if (step == "cleared") std::filesystem::remove(storePath() + ".new");
}

/// What keeps a damaged saved game from being replaced.
enum class Hindrance {
    LostNewFile,      ///< its new file is lost just before it would take the store's place
    ImmutableStore,   ///< the store's file may not be changed
    ImmutableRecord,  ///< as `ImmutableStore`, where the file is sound but the game's record in it does not
                      ///< decode
};

struct HindranceCase {
    const char* name;
    Hindrance hindrance;
    bool refusesTheFile;  ///< whether the toast names the file, or tells of no cause
};

void PrintTo(const HindranceCase& hindrance, std::ostream* out) {
    *out << hindrance.name;
}

/// A returning player whose damaged saved game cannot be replaced.
class UnreplaceableDamagedStore : public MenuTest, public testing::WithParamInterface<HindranceCase> {
protected:
    void SetUp() override {
        useAssets();
        if (GetParam().hindrance == Hindrance::ImmutableRecord) {
            Store played(storePath());
            ASSERT_TRUE(played.set("WllucA1", "m\x01 no longer a record"));
        } else {
            makeDamagedStore(Damage::Index);
        }
        if (GetParam().hindrance == Hindrance::LostNewFile) {
            Store::afterReplacementStep = loseTheNewFile;
        } else if (!(immutable = setImmutable(storePath(), true))) {
            GTEST_SKIP() << "the file system has no immutable flag";
        }
        MenuTest::SetUp();
    }

    void TearDown() override {
        MenuTest::TearDown();
        if (immutable) setImmutable(storePath(), false);
    }

    bool immutable = false;
};

TEST_P(UnreplaceableDamagedStore, IsToldOnceAndKeptAsideOnceAndThenTheRefusedSavesAreToldByTheToast) {
    const std::string refused = GetParam().refusesTheFile
                                    ? "Your progress could not be saved, because the game may not write to " +
                                          homeShortened(storePath()) + "."
                                    : "Your progress could not be saved.";
    showMenu();
    for (int save = 0; save < 3; ++save) Global::saveOnlinePlayerData();
    SaveUtils::waitForSaves();
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText(kUnreplaced));
    EXPECT_FALSE(showsText(refused)) << "the toast would lie over the dialog";
    EXPECT_EQ(damagedCopies().size(), 1u);

    tap("btn_ok");
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText(refused));
    EXPECT_FALSE(store().replacementUntold());
    showMenu();
    EXPECT_EQ(openDialog<OKMsgBox>(), nullptr);
    EXPECT_EQ(damagedCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnreplaceableDamagedStore,
    testing::Values(HindranceCase{"ANewFileThatIsLost", Hindrance::LostNewFile, false},
                    HindranceCase{"AStoreThatMayNotBeChanged", Hindrance::ImmutableStore, true},
                    HindranceCase{"ARecordInAStoreThatMayNotBeChanged", Hindrance::ImmutableRecord, true}),
    [](const testing::TestParamInfo<HindranceCase>& info) { return info.param.name; });

}  // namespace
