/*
 * Checks how the profile editor treats nicknames, pictures and countries: what it rejects, what it
 * trims, and when a choice takes effect. The cases fill in the dialog and confirm it, then compare
 * the local player with the data saved for the online player. One case swaps in a server that
 * refuses the update.
 */
#include "Classes/dialogs/online/UserModifyMsgBox.h"
#include "Classes/platform/Countries.h"
#include "Classes/server/FakeServer.h"
#include "Classes/server/ResultCode.h"
#include "Classes/ui/ListMsgBox.h"
#include "engine/core/Scheduler.h"
#include "engine/widgets/TextField.h"
#include "tests/scenes/MenuTest.h"

using namespace engine;
using namespace test;

namespace {

// Answers each profile update with no response, posted to the scheduler so that the editor has to
// wait for it.
class RefusingServer : public FakeServer {
    void updateUserData(const std::string&, const std::string&, int, int, const std::string&,
                        const Reply<>& reply) override {
        scheduler().post([reply] { reply(ResultCode::kNoResponse); });
    }
};

class ProfileEditorTest : public MenuTest {
protected:
    void showEditor() {
        UserModifyMsgBox::show(screen, false, {}, false);
        runSeconds(kSettleSeconds);
    }

    static void submit(const std::string& nickname) {
        dynamic_cast<TextField*>(findVisible("nick_input"))->setText(nickname);
        tap("btn_ok");
    }
};

// The back key must not let a new player out of the editor. A name made only of control characters
// counts as empty, because those are dropped before the check.
TEST_F(ProfileEditorTest, ANewPlayerCannotLeaveWithoutANickname) {
    Global::localPlayerInfo.bNewPlayer = true;
    showMenu();
    pressBack();
    submit("\t\r\n");
    ASSERT_NE(openDialog<UserModifyMsgBox>(), nullptr);
    EXPECT_TRUE(showsText("Nickname can't be empty!"));

    submit("Ann");
    EXPECT_EQ(openDialog<UserModifyMsgBox>(), nullptr);
    EXPECT_FALSE(Global::localPlayerInfo.bNewPlayer);
}

TEST_F(ProfileEditorTest, ANicknameIsKeptAsTypedUpToItsLastWholeCharacter) {
    // Tabs and line breaks are removed but spaces stay. The limit is 64 bytes: 61 letters and a
    // 4-byte picture make 65, so the picture goes as a whole and 61 bytes remain.
    const std::pair<std::string, std::string> cases[] = {
        {"Жанна \"%s\" 🎱 撞球", "Жанна \"%s\" 🎱 撞球"},
        {" a\tb\nc ", " abc "},
        {std::string(70, 'x'), std::string(64, 'x')},
        {std::string(61, 'x') + "🎱", std::string(61, 'x')},
    };
    for (const auto& [typed, kept] : cases) {
        showEditor();
        submit(typed);
        EXPECT_EQ(Global::onlinePlayerSaveData.nickName, kept);
        // Clearing the local name first means that the name after the new login can only come from
        // the saved account.
        Global::localPlayerInfo.setNickName("");
        Tool::clickAnonymityLogin();
        runSeconds(kSettleSeconds);
        EXPECT_EQ(Global::localPlayerInfo.nickName, kept);
    }
}

TEST_F(ProfileEditorTest, PicksShowAtOnceButCountOnlyAfterOk) {
    // Chooses a picture and a country but does not confirm them. The back key here closes only the
    // country list and leaves the editor open.
    const auto pick = [&] {
        showEditor();
        tap("avatar_border");
        tap(Vec2(640, 240));
        tap("regions_back");
        openDialog<ListMsgBox>()->selectItem(3);
        pressBack();
        EXPECT_TRUE(showsText(countryListName[3]));
    };
    const AvatarInfo before = Global::localPlayerInfo.avatar;
    pick();
    // Leaving without OK drops the choices, so the player's picture is the one noted before.
    pressBack();
    EXPECT_EQ(Global::localPlayerInfo.avatar, before);

    pick();
    submit("Ann");
    EXPECT_EQ(Global::localPlayerInfo.avatar, AvatarInfo::packaged(7));
    EXPECT_EQ(Global::onlinePlayerSaveData.avatarIndex, 7);
    EXPECT_EQ(Global::localPlayerInfo.countryId.get(), countryListIndex[3]);
}

// The local player may change only after the server agrees, so the old name stays. The editor
// closes all the same.
TEST_F(ProfileEditorTest, ARefusalClosesTheEditorAndChangesNothing) {
    setServerDelegate(std::make_unique<RefusingServer>());
    Server::init();
    const std::string before = Global::localPlayerInfo.nickName;
    showEditor();
    submit("Ann");
    EXPECT_TRUE(showsText("Failed to update user data!"));
    EXPECT_EQ(openDialog<UserModifyMsgBox>(), nullptr);
    EXPECT_EQ(Global::localPlayerInfo.nickName, before);
}

}  // namespace
