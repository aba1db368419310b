/*
 * Runs logins and player queries through a local server that notes what it was sent and can
 * refuse. A login starts in Tool or in a Natives report, reaches the server delegate once
 * Server::init has run, and comes back as changes to Global and published events. The replies are
 * not immediate, so the tests let 0.3 seconds run before they look at the results. The fixture
 * puts its own server, host answers and event log in place before each test.
 */
#include <gtest/gtest.h>

#include "Classes/platform/Natives.h"
#include "Classes/platform/Tool.h"
#include "Classes/server/FakeServer.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "tests/support/EventLog.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Screen.h"
#include "tests/support/Ticks.h"

using namespace GameEvents;
using Global::localPlayerInfo;
using Names = test::EventLog::Names;

namespace {

/// The local server, which notes what a login sent and may refuse it.
class WatchedServer : public FakeServer {
public:
    // The fields are noted before the refusal is decided, so a refused login can still be
    // inspected. The reply to a refusal carries an empty LoginData; otherwise FakeServer answers
    // as usual. The spareNumber is passed on but not noted.
    void loginToGetData(const std::string& uid, const std::string& email, const std::string& nickname,
                        const std::string& avatar, const std::string& spareText, int spareNumber,
                        const std::string& token, const std::string& loginType,
                        const Reply<LoginData>& reply) override {
        sent = {uid, email, nickname, avatar, spareText, token, loginType};
        if (refusal != 0) return reply(refusal, {});
        FakeServer::loginToGetData(uid, email, nickname, avatar, spareText, spareNumber, token, loginType,
                                   reply);
    }

    Names sent;
    int refusal = 0;
};

class Login : public testing::Test {
protected:
    void SetUp() override {
        test::useAssets();
        Global::bDirectorInited = true;
        host.answers["getUid"] = "device";
        // The raw pointer is taken before ownership moves to the delegate, and it stays usable
        // only as long as that delegate is in place.
        auto watched = std::make_unique<WatchedServer>();
        server = watched.get();
        setServerDelegate(std::move(watched));
    }

    void logInAsGuest() {
        Server::init();
        Tool::clickAnonymityLogin();
        test::runSeconds(0.3f);
    }

    // Gives a copy of the record that the query publishes, or nothing if no event arrives within
    // 0.3 seconds. The event carries only a pointer, hence the copy inside the callback.
    std::optional<EncryptedPlayerInfo> query(const std::string& gameId) {
        std::optional<EncryptedPlayerInfo> page;
        const engine::Ptr<engine::Listener> listener =
            engine::events().listenGlobally(kGetPlayerForQuery, [&](const engine::CustomEvent& event) {
                page.emplace(*event.get<const EncryptedPlayerInfo*>());
            });
        Tool::getPlayerForQuery(gameId);
        test::runSeconds(0.3f);
        // The callback writes to the local page by reference, so it must be gone before this
        // method returns.
        listener->remove();
        return page;
    }

    test::RecordingHost host;
    test::EventLog events{{kCoinsChanged, kExpChanged, kAvatarChanged, kNicknameChanged, kGetPlayerForLogin}};
    WatchedServer* server = nullptr;
};

TEST_F(Login, AGuestSendsTheSavedIdentityAndNotTheLoggedOutOne) {
    // The saved data and the local record get different names, so the name that arrives shows
    // which of them was sent.
    Global::onlinePlayerSaveData.setNickName("Someone with a long name");
    Global::onlinePlayerSaveData.avatarIndex = 3;
    localPlayerInfo = EncryptedPlayerInfo();
    localPlayerInfo.setNickName("Not Logged In");

    logInAsGuest();
    EXPECT_EQ(server->sent, (Names{"device", "", "Someone with a long name", "3", "", "", "anonymity"}));
    EXPECT_TRUE(Global::bLogined && Global::bLoginCalled);
    EXPECT_EQ(std::tie(localPlayerInfo.uid, localPlayerInfo.loginType), std::tuple("device", "anonymity"));
    EXPECT_EQ(events.take(),
              (Names{kCoinsChanged, kExpChanged, kAvatarChanged, kNicknameChanged, kGetPlayerForLogin}));
}

TEST_F(Login, AHostsLoginWaitsForTheServer) {
    // The fifth argument reaches none of the noted fields: the token sent later is empty.
    Natives::loginsuccess("account", "Ada", "5", "ada@mail.invalid", "unused", "google");
    test::runSeconds(1);
    EXPECT_TRUE(server->sent.empty());

    Server::init();
    test::runSeconds(0.3f);
    EXPECT_EQ(server->sent, (Names{"account", "ada@mail.invalid", "Ada", "5", "", "", "google"}));
    EXPECT_EQ(localPlayerInfo.email, "ada@mail.invalid");
}

TEST_F(Login, EveryRefusalEndsTheLoginAnExpiredOneToo) {
    for (const int code : {-3, 1000}) {
        // Both flags start at the opposite of what is expected, so a refusal has to change each of
        // them.
        Global::bLogined = true;
        Global::bLoginCalled = false;
        server->refusal = code;
        logInAsGuest();
        EXPECT_TRUE(!Global::bLogined && Global::bLoginCalled) << code;
        EXPECT_EQ(events.take(), Names{kGetPlayerForLogin});
        EXPECT_EQ(localPlayerInfo.uid, "");
    }
}

TEST_F(Login, OnlyThePlayersOwnPageRefreshesTheLocalRecord) {
    Server::init();
    EXPECT_EQ(query("-1").value().nickName, "") << "a failure still publishes a record";
    EXPECT_EQ(localPlayerInfo.nickName, "no name");

    logInAsGuest();
    // Drops the events of the login, so that the later checks see only what the queries cause.
    events.take();
    // This changes the record on the server alone; the local one follows when the player's own
    // page, id 1, is queried.
    server->updateUserData("", "Renamed", 59, 6, "", {});
    const EncryptedPlayerInfo champion = query("21279").value();
    EXPECT_EQ(std::tie(champion.gameId, champion.nickName), std::tuple("21279", "Velvet Break"));
    EXPECT_EQ(std::tuple(champion.battles9Win.get(), champion.cueIdUsing.get(), champion.countryId.get()),
              std::tuple(4756, 2, 157));
    EXPECT_TRUE(events.take().empty());

    EXPECT_EQ(query("1").value().nickName, "Renamed");
    EXPECT_EQ(localPlayerInfo.countryId.get(), 59);
    EXPECT_STREQ(Global::onlinePlayerSaveData.nickName, "Renamed");
    EXPECT_EQ(Global::onlinePlayerSaveData.avatarIndex, 6);
    EXPECT_EQ(events.take(), (Names{kCoinsChanged, kExpChanged, kAvatarChanged, kNicknameChanged}));

    // Without the director the same query publishes nothing, so the result is empty.
    Global::bDirectorInited = false;
    EXPECT_FALSE(query("1"));
}

}  // namespace
