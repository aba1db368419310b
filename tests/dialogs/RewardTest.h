/*
 * Gives the reward tests a server that stores the reply callbacks instead of calling them, so that
 * a test can choose the moment and the content of each answer. A dialog's request puts its
 * callback into a queue, and answer() takes the oldest one out and runs it, which leads straight
 * back into the dialog's code. The fixture installs this server and sets a known purse before each
 * test.
 */
#pragma once

#include <deque>

#include "Classes/server/FakeServer.h"
#include "Classes/server/Server.h"
#include "Classes/state/Global.h"
#include "tests/support/UiTest.h"

namespace test {

/// Holds each request about coins until the test answers it.
class PatientServer : public FakeServer {
public:
    template <class... Values>
    struct Requests : std::deque<Reply<Values...>> {
        /// The oldest one.
        void answer(int code, const Values&... values) {
            // An empty queue fails the test and leaves this function, as front() on an empty deque
            // is undefined. The test itself goes on.
            ASSERT_FALSE(this->empty());
            // Copied and removed before the call, because the callback may send a new request into
            // the same queue.
            const Reply<Values...> reply = this->front();
            this->pop_front();
            reply(code, values...);
        }
    };
    using Text = const std::string&;

    void clickLottery(Text, Text, int, const Reply<LotteryData>& reply) override { draws.push_back(reply); }
    // Claims for lottery videos and for shared videos go into one queue, so a test answers both in
    // the same way.
    void getLotteryCoins(Text, Text, Text, const Reply<>& reply) override { claims.push_back(reply); }
    void getVideoAds(Text, Text, const Reply<VideoData>& reply) override { offers.push_back(reply); }
    void getVideoAdsCoins(Text, Text, Text, const Reply<>& reply) override { claims.push_back(reply); }
    void getMsgCoins(Text, Text, const Reply<int>& reply) override { messageCoins.push_back(reply); }
    void getWheelResult(const Reply<WheelData>& reply) override { spins.push_back(reply); }
    void buyItem(Text, int, Text, const Reply<int>& reply) override { purchases.push_back(reply); }
    void setGun(Text, int, Text, const Reply<>& reply) override { switches.push_back(reply); }

    Requests<LotteryData> draws;
    Requests<VideoData> offers;
    Requests<> claims;
    Requests<int> messageCoins;
    Requests<WheelData> spins;
    Requests<int> purchases;
    Requests<> switches;
};

/// A player with 1000 coins in front of a PatientServer.
class RewardTest : public UiTest {
protected:
    // Has to outlast a whole video, since tests expect the claim to be waiting afterwards.
    static constexpr float kVideoSeconds = 3.1f;

    void SetUp() override {
        UiTest::SetUp();
        auto patient = std::make_unique<PatientServer>();
        // The pointer is taken before ownership moves to the server delegate, so it is valid only
        // as long as that delegate is installed.
        server = patient.get();
        setServerDelegate(std::move(patient));
        Global::bDirectorInited = Global::bLogined = true;
        Global::localPlayerInfo.coins.set(1000);
        Global::localPlayerInfo.turntableCoins.set(500);
    }

    static int coins() { return Global::localPlayerInfo.coins.get(); }

    PatientServer* server = nullptr;
};

}  // namespace test
