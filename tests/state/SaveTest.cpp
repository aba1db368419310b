#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <future>
#include <thread>

#include "Classes/state/CryptoUtils.h"
#include "Classes/state/Global.h"
#include "Classes/state/SaveUtils.h"
#include "engine/audio/Audio.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "tests/support/ScratchDirectory.h"

using namespace std::literals;
using engine::store;
using engine::tasks;

namespace {

constexpr char kGameKey[] = "HpmtmX1";
constexpr char kLevelKey[] = "wxPz4cB";
constexpr char kPlayerKey[] = "i2v7Ak4";

template <class Record>
std::string imageOf(const Record& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

std::string zlibStream(const std::string& image) {
    std::string stream(compressBound(image.size()), '\0');
    uLongf size = stream.size();
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(image.data()),
             image.size());
    return stream.substr(0, size);
}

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

}  // namespace

TEST_F(Saves, BegunJustBeforeTheExitTheySurviveItByteForByte) {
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
    const std::string loaded = allImages();
    changeEveryRecord();
    EXPECT_EQ(loaded, allImages());
}

TEST_F(Saves, OnlyDirtyRecordsAreStoredAsTheyWereAtTheLastCall) {
    std::promise<void> gate;
    tasks().run(engine::TaskPool::Lane::Saves, [&] { gate.get_future().wait(); });
    for (int wins = 1; wins <= 5; ++wins) {
        Global::gameSaveData.ball8Wins = wins;
        Global::bGameSaveDirty = true;
        Global::saveData();
    }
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
    store().set(kPlayerKey, CryptoUtils::Base64Decode("bQFzys+oy0wDoAiwZTEAy0oCCw=="));
    Global::loadData();
    EXPECT_EQ(Global::localPlayerInfo.nickName, "Ronnie");
    EXPECT_EQ(Global::onlinePlayerSaveData.avatarIndex, 7);

    using Words = std::array<std::uint32_t, 2>;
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
    ASSERT_EQ(good.find("m\x01"), 0u);
    std::string damaged = good;
    damaged[good.size() / 2] ^= 0x10;

    for (const std::string& blob : {""s, "m"s, "m\x01"s, "something else entirely"s, damaged,
                                    good.substr(0, good.size() - 1), zlibStream(std::string(113, 1))}) {
        store().set(kGameKey, blob);
        GameSaveData record;
        EXPECT_FALSE(SaveUtils::loadData(record, kGameKey));
        EXPECT_EQ(imageOf(record), imageOf(GameSaveData()));
    }
}

TEST_F(Saves, AShortPlainStreamFillsTheStartOfTheRecord) {
    store().set(kGameKey, zlibStream("\0\0"s));
    GameSaveData record;
    EXPECT_TRUE(SaveUtils::loadData(record, kGameKey));
    EXPECT_EQ(imageOf(record), imageOf(GameSaveData{.bFirstMainMenu = false, .bFirstLevelMode = false}));
}

TEST_F(Saves, ImpossibleValuesAreMendedOnLoading) {
    store().set(kGameKey, zlibStream(std::string(sizeof(GameSaveData), '\xff')));
    store().set(kLevelKey,
                zlibStream(imageOf(LevelSaveData{.currentLevel = -5, .maxLevel = 60, .stars = {9}})));
    store().set(kPlayerKey, zlibStream(std::string(sizeof(EncryptedSavedPlayerInfo), 'n')));
    Global::loadData();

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
    for (const auto& [index, kept] : {std::pair{9, 9}, {10, 0}, {-1, 0}}) {
        EncryptedSavedPlayerInfo damaged;
        std::ranges::copy(broken, damaged.nickName);
        damaged.avatarIndex = index;
        store().set(kPlayerKey, zlibStream(imageOf(damaged)));
        Global::loadData();
        EXPECT_EQ(Global::localPlayerInfo.nickName, "Ada\xC3\xA9\xF0\x9F\x8E\xB1");
        EXPECT_EQ(Global::localPlayerInfo.avatar.localIndex, kept) << index;
        EXPECT_EQ(Global::onlinePlayerSaveData.avatarIndex, kept) << index;
    }
}

TEST_F(Saves, ATextComesBackFromItsFileUntilAnEmptyOneDeletesIt) {
    const std::string original = std::string(5000, 'a') + "\0end"s;
    SaveUtils::saveString(original, "note");
    std::string text;
    EXPECT_TRUE(SaveUtils::loadString(text, "note"));
    EXPECT_EQ(text, original);

    for (const std::string& bad :
         {"m\x01"s, zlibStream("abc") + imageOf(4), zlibStream("abc") + imageOf(-1)}) {
        engine::files().write(folder.path("note"), bad);
        EXPECT_FALSE(SaveUtils::loadString(text, "note"));
    }
    EXPECT_EQ(text, original);
    SaveUtils::saveString("", "note");
    EXPECT_FALSE(engine::files().exists(folder.path("note")));
}
