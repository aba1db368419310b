#include <gtest/gtest.h>

#include <filesystem>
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

/// A played store in the writable directory whose key index is garbage, so that its records can be read,
/// or whose whole file is, so that none can.
void makeDamagedStore(bool recordsReadable) {
    const std::string path = files().writableDirectory() + "store.db";
    {
        Store played(path);
        // Of no record that the game decodes, which would be damage of its own.
        for (const char* key : {"played1", "played2", "played3", "played4"}) {
            ASSERT_TRUE(played.set(key, std::string(200, 'p')));
        }
    }
    std::string bytes = files().read(path).value();
    constexpr std::size_t kPageSize = 4096;
    ASSERT_EQ(bytes.size(), 3 * kPageSize);
    std::mt19937 random(7);
    for (std::size_t offset = recordsReadable ? 2 * kPageSize : 0; offset < bytes.size(); ++offset) {
        bytes[offset] = static_cast<char>(random());
    }
    files().write(path, bytes);
}

/// A returning player whose saved game is damaged, on a disk that is full when the game starts.
class DamagedStoreOnAFullDisk : public MenuTest, public testing::WithParamInterface<bool> {
protected:
    static bool recordsReadable() { return GetParam(); }

    void SetUp() override {
        useAssets();
        makeDamagedStore(recordsReadable());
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
    EXPECT_TRUE(showsText(recordsReadable() ? kCarried : kStarted));
    tap("btn_ok");
    EXPECT_FALSE(store().replacementUntold());

    // Back at the menu later in the run, the player hears of neither again.
    showMenu();
    EXPECT_EQ(openDialog<OKMsgBox>(), nullptr);
    EXPECT_TRUE(SaveUtils::allSaved());
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedStoreOnAFullDisk, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Readable" : "Unreadable";
                         });

/// The store whose new file is lost just before it would take the store's place.
void loseTheNewFile(std::string_view step) {
    if (step == "cleared") std::filesystem::remove(files().writableDirectory() + "store.db.new");
}

/// A returning player whose damaged saved game cannot be replaced, as when it may not be removed.
class UnreplaceableDamagedStore : public MenuTest {
protected:
    void SetUp() override {
        useAssets();
        makeDamagedStore(true);
        Store::afterReplacementStep = loseTheNewFile;
        MenuTest::SetUp();
    }
};

TEST_F(UnreplaceableDamagedStore, IsToldOnceAndKeptAsideOnceAndThenTheRefusedSavesAreToldByTheToast) {
    constexpr char kRefused[] = "Your progress could not be saved.";
    showMenu();
    for (int save = 0; save < 3; ++save) Global::saveOnlinePlayerData();
    SaveUtils::waitForSaves();
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText(kCarried));
    EXPECT_FALSE(showsText(kRefused)) << "the toast would lie over the dialog";
    EXPECT_EQ(damagedCopies().size(), 1u);

    tap("btn_ok");
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(showsText(kRefused));
    EXPECT_FALSE(store().replacementUntold());
    showMenu();
    EXPECT_EQ(openDialog<OKMsgBox>(), nullptr);
    EXPECT_EQ(damagedCopies().size(), 1u);
}

}  // namespace
