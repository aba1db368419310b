/*
 * Drives timers, deferred calls and sound through simulated time, so that minutes pass without
 * waiting. The fixture switches the clock over before each of its tests. Running seconds lets
 * scheduled functions fire on the way, whereas advancing or shifting the clock makes it jump.
 * Timer callbacks record the values they receive and count the endings, and the tests compare
 * these with times worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/state/AsyncUtils.h"
#include "Classes/state/Global.h"
#include "Classes/state/SoundManager.h"
#include "engine/core/Clock.h"
#include "tests/support/Ticks.h"

using engine::audio;
using test::runSeconds;
using test::runTicks;
using Mode = MyTimer::Mode;

namespace {

/// Made before the scheduler, and so destroyed after anything that the scheduler leaves at exit.
MyTimer earlyTimer;

class Time : public testing::Test {
protected:
    void SetUp() override { engine::clock::simulate(); }

    // Calls back each second, without a delay, with the seconds left. The recorded ticks and
    // endings add up over several calls unless the test resets them.
    void countDown(double seconds) {
        timer.schedule([this](double left) { ticks.push_back(left); }, 0, 1, seconds, Mode::CountDown,
                       [this] { ++ends; });
    }

    MyTimer timer;
    std::vector<double> ticks;
    int ends = 0;
};

// The dummy driver lets SDL play without a sound device. SDL reads the variable when it opens the
// audio, so it must be set before a test plays anything, and closing afterwards makes the next
// test start afresh.
class Sound : public Time {
protected:
    void SetUp() override {
        Time::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { audio().close(); }
};

}  // namespace

TEST_F(Time, ACountDownFollowsTheWallClockAndEndsOnceWithZero) {
    countDown(99);
    // Replaces the countdown from 99, which must leave no ticks behind.
    countDown(30.1);
    runSeconds(1.1f);
    // Ticks for the skipped seconds are not made up. The first came at 30.1 - 1 = 29.1, the next
    // comes 29 seconds in with 1.1 left, and the last reports exactly 0.
    engine::clock::advance(27);
    runSeconds(10);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[0], 29.1, 0.02);
    EXPECT_NEAR(ticks[1], 1.1, 0.02);
    EXPECT_EQ(ticks[2], 0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer.isScheduled());
}

TEST_F(Time, AWallClockSetBackLengthensNoCountDownAndOneSetForwardEndsIt) {
    constexpr double kThirtyYears = 10'957.0 * 86'400;
    // Set back, the clock must not disturb the 120 ticks. Set forward an hour after 10.5 seconds,
    // it leaves ten normal ticks and a final one with 0.
    const struct {
        double shift;
        std::size_t ticks;
    } cases[] = {{-3600, 120}, {-kThirtyYears, 120}, {3600, 11}};
    for (const auto& [shift, tickCount] : cases) {
        SCOPED_TRACE(shift);
        ticks.clear();
        ends = 0;
        countDown(120);
        runSeconds(10.5f);
        engine::clock::shiftWall(shift);
        runSeconds(125);
        ASSERT_EQ(ticks.size(), tickCount);
        for (std::size_t second = 1; second < tickCount; ++second) {
            EXPECT_NEAR(ticks[second - 1], 120.0 - static_cast<double>(second), 0.05) << second;
        }
        EXPECT_EQ(ticks.back(), 0);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(Time, NeitherTheDelayNorAPauseIsCounted) {
    // When counting up, the fourth argument is the starting value. Of the 2.5 seconds before the
    // pause, 2 are delay, so the result is 10 + 0.5 + 1 = 11.5. Stopping keeps that value for a
    // second call and does not run the end function.
    timer.schedule({}, 2, 1, 10, Mode::CountUp, [this] { ++ends; });
    runSeconds(2.5f);
    timer.pause();
    runSeconds(5);
    timer.resume();
    runSeconds(1);
    EXPECT_NEAR(timer.unschedule(), 11.5, 0.04);
    runSeconds(1);
    EXPECT_NEAR(timer.unschedule(), 11.5, 0.04);
    EXPECT_EQ(ends, 0);
}

TEST_F(Time, ATimersFunctionsMayStopRestartOrDestroyIt) {
    timer.schedule([this](double) { timer.unschedule(); }, 0, 0, 0, Mode::CountDown, [this] { ++ends; });
    auto owned = std::make_unique<MyTimer>();
    // The timer is destroyed while its own function runs, so it must not touch its members once
    // that call returns. With no time to count, the first tick would also be the last, yet the end
    // function must stay silent.
    owned->schedule([&](double) { owned.reset(); }, 0, 0, 0, Mode::CountDown, [this] { ++ends; });
    runTicks(3);
    EXPECT_EQ(ends, 0);

    // The end function starts a new countdown on the same timer. Clearing the old schedule after
    // this call instead of before it would wipe out the new one.
    timer.schedule({}, 0, 0, 0, Mode::CountDown, [this] { countDown(1); });
    runSeconds(2);
    EXPECT_EQ(ends, 1);
}

TEST(MyTimer, AGlobalTimerMayStillRunAtTheExit) {
    // The statement runs in a child process, so the exit does not end the test program. A crash
    // while global objects are destroyed would show as a different exit status.
    EXPECT_EXIT(
        {
            earlyTimer.schedule({}, 0, 1, 0, Mode::CountUp);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(MyTimer, FormatsRoundedSeconds) {
    using enum MyTimer::Style;
    // Rounding comes before splitting into units, so 59.6 becomes 60 and carries into the minutes.
    // Clock shows hours only once there are some, and 0 days takes the singular.
    const std::tuple<double, MyTimer::Style, const char*> cases[] = {
        {59.6, Clock, "01:00"}, {3600, Clock, "01:00:00"}, {3599.4, FullClock, "00:59:59"},
        {0, Days, "0 Day"},     {86400, Days, "1 Day"},    {172800, Days, "2 Days"},
        {7.5, Seconds, "08"}};
    for (const auto& [seconds, style, text] : cases) EXPECT_EQ(MyTimer::format(seconds, style), text);
}

TEST_F(Time, DeferredCallsRunOnceLaterAndInOrder) {
    std::string order;
    for (const char stage : std::string("abcdef"))
        AsyncUtils::call({stage}, [&order, stage] { order += stage; });
    AsyncUtils::call("empty", {});
    AsyncUtils::delayCall(0.5f, [&] { order += '1'; });
    AsyncUtils::delayCall(0.5f, [&] { order += '2'; });
    // A negative delay still waits for a later tick, but runs ahead of the named calls made before
    // it.
    AsyncUtils::delayCall(-1, [&] { order += '0'; });
    EXPECT_EQ(order, "");
    runSeconds(0.4f);
    EXPECT_EQ(order, "0abcdef");
    runSeconds(2);
    EXPECT_EQ(order, "0abcdef12");
}

TEST_F(Sound, FrequentEffectsAreSpacedByElapsedTime) {
    const auto plays = [](double afterSeconds) {
        engine::clock::advance(afterSeconds);
        return SoundManager::playFrequentEffect("sound/Collide.mp3") != 0;
    };
    EXPECT_TRUE(plays(0));
    // A refused attempt must not restart the waiting time: the next one, 0.12 seconds after the
    // last sound played, succeeds.
    EXPECT_FALSE(plays(0.06));
    EXPECT_TRUE(plays(0.06));
    SoundManager::setEffectsVolume(0);
    EXPECT_FALSE(plays(1));
    EXPECT_EQ(SoundManager::playEffect("sound/btn.mp3"), 0u);
}

TEST_F(Sound, TheMusicFollowsItsSwitch) {
    SoundManager::setBackgroundMusicVolume(0);
    SoundManager::playBackgroundMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_TRUE(Global::bGameSaveDirty);

    // Raising the volume from zero starts the music that could not start before. Going back to
    // zero pauses it, and an explicit resume must not override that.
    SoundManager::setBackgroundMusicVolume(0.5f);
    EXPECT_TRUE(audio().isMusicPlaying() && !audio().isMusicPaused());
    SoundManager::setBackgroundMusicVolume(0);
    SoundManager::resumeBackgroundMusic();
    EXPECT_TRUE(audio().isMusicPaused());
    SoundManager::setBackgroundMusicVolume(0.5f);
    EXPECT_FALSE(audio().isMusicPaused());
}
