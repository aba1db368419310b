/*
 * Checks the rules of the records that the game keeps in memory: stakes and table sizes, encoded
 * numbers, the player's cues and profile, nicknames, avatars and deployment settings. The Global
 * test works on static members, so a rule has to be chosen before the values that depend on it are
 * read. The tests of players and numbers build their own objects, change them and read the result
 * back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Classes/state/Deployment.h"
#include "Classes/state/Global.h"
#include "engine/io/Files.h"
#include "tests/support/ScratchDirectory.h"

TEST(Global, TheRuleChoosesTheTableAndTheStakes) {
    // Differs from the eight-ball stake of 2000, so the read under Snooker shows which table that
    // rule uses.
    Global::onlineLevelCoinsBall9[2] = 2500;
    Global::setGameRule(GameRule::Snooker);
    EXPECT_FLOAT_EQ(Global::poolConfig.cornerPocketWidth, 45.53f);
    EXPECT_FLOAT_EQ(Global::poolConfig.sidePocketWidth, 49.155f);
    EXPECT_EQ(Global::getOnlineLevelCoins(OnlineLevel::Middle), 2500);

    Global::setGameRule(GameRule::Ball8);
    EXPECT_EQ(Global::poolConfig.tableSize, engine::Size(992, 492));
    EXPECT_EQ(Global::getOnlineLevelCoins(OnlineLevel::Middle), 2000);
    EXPECT_EQ(Global::getOnlineLevelCoins(OnlineLevel{4}), 0);
    // Asking for an unknown level must not add an entry, as operator[] on a map would.
    EXPECT_EQ(Global::onlineLevelCoinsBall8.size(), 3u);
}

TEST(CryptoNum, KeepsEveryBitAndNeverWrapsAround) {
    // Bit 31 is the sign, so the last round covers INT_MIN.
    for (int bit = 0; bit < 32; ++bit) EXPECT_EQ(CryptoNum(1 << bit).get(), 1 << bit);
    EXPECT_EQ((CryptoNum(5) += -7).get(), -2);
    EXPECT_EQ((CryptoNum(INT_MAX - 1) += 100).get(), INT_MAX);
}

TEST(PlayerInfo, OnlyAnOwnedCueCanBeUsed) {
    EncryptedPlayerInfo player;
    EXPECT_FALSE(player.useCue(3));
    EXPECT_EQ(player.getCueIdUsing(), 0);
    player.buyCue(3);
    EXPECT_TRUE(player.useCue(3));
    player.initCueList({});
    EXPECT_FALSE(player.isCueBought(0));
    // Emptying the list of owned cues leaves the cue in use as it was.
    EXPECT_EQ(player.getCueIdUsing(), 3);
}

TEST(PlayerInfo, AnAssignmentReplacesTheProfileButNotThePendingReward) {
    EncryptedPlayerInfo player;
    player.coins.set(500);
    player.rewardKey = "key";
    EXPECT_EQ(player.getLongAiminglineLen(), 0);
    player.lineFlag.set(1);
    player = EncryptedPlayerInfo();
    EXPECT_EQ(player.coins.get(), 0);
    EXPECT_EQ(player.rewardKey, "key");
    // A new profile gives 0, as above, so 150 shows that lineFlag outlives the assignment too.
    EXPECT_EQ(player.getLongAiminglineLen(), 150);
}

TEST(SavedPlayerInfo, ALongNicknameIsCutBetweenCharacters) {
    const std::string x62(62, 'x');
    EncryptedSavedPlayerInfo saved;
    // The limit is 64 bytes. The ball takes four, of which two would fit after 62, so it is
    // dropped whole.
    for (const auto& [given, kept] : {std::pair<std::string, std::string>{x62 + "abc", x62 + "ab"},
                                      {x62 + "é", x62 + "é"},
                                      {x62 + "🎱", x62},
                                      {"Al", "Al"}}) {
        saved.setNickName(given);
        EXPECT_EQ(saved.nickName, kept);
    }
}

TEST(AvatarInfo, ALeadingDigitMakesItAPackagedPicture) {
    EXPECT_EQ(AvatarInfo("7abc"), AvatarInfo::packaged(7));
    EXPECT_EQ(AvatarInfo("99999999999999999999").type, AvatarInfo::Type::Packaged);
    EXPECT_NE(AvatarInfo(""), AvatarInfo::packaged(0));
    EXPECT_NE(AvatarInfo("http://a"), AvatarInfo("http://b"));
}

TEST(Deployment, AFileOverlaysThePackagedSettingsWhollyOrNotAtAll) {
    const test::ScratchDirectory folder;
    engine::files().write(folder.path("mine.json"), R"({"server": "http", "serverBase": "http://mine"})");
    setenv("VOROZIZ_DEPLOYMENT", folder.path("mine.json").c_str(), 1);
    EXPECT_TRUE(deployment().usesHttpServer());
    EXPECT_TRUE(deployment().cueArchiveBase.ends_with(".invalid"));

    // The last three name a serverBase of "x", which would show below if a refused text were
    // applied in part.
    for (const char* bad : {"", "[]", R"({"serverBase": "x")", R"({"serverBase": "x", "aesIv": 5})",
                            R"({"serverBase": "x", "server": "pigeon"})"}) {
        EXPECT_FALSE(deployment().overlay(bad)) << bad;
    }
    EXPECT_EQ(deployment().serverBase, "http://mine");
}
