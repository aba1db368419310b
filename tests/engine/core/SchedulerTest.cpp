/*
 * Checks the shared scheduler, the task pool and the random sources by stepping time in whole
 * ticks. The scheduler tests register callbacks under the address of kTarget and a key, run ticks,
 * and compare what was called and in which order. The pool tests start work on other threads and
 * expect its completions from a tick on this one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaskPool.h"
#include "tests/support/Ticks.h"

namespace engine {
namespace {

using test::runTicks;

// Only its address matters, as the identity of the target.
const int kTarget = 0;

TEST(Scheduler, CallsAtTheTicksItsTimingNames) {
    // A tick is a sixtieth of a second, so 0.05 is three ticks. The repeat count excludes the
    // first call: a repeat of 2 makes three calls. A delay takes the place of the first interval.
    // An interval of 0.025 is one and a half ticks, due at 1.5, 3, 4.5 and 6 and called at 2, 3, 5
    // and 6, so rounding does not add up. An interval shorter than a tick still gives one call a
    // tick.
    const struct {
        Timing timing;
        std::vector<int> ticks;
    } cases[] = {
        {{.interval = 0, .repeat = 2}, {1, 2, 3}},
        {{.interval = 0.05f, .repeat = 1}, {3, 6}},
        {{.interval = 0.05f, .repeat = 1, .delay = 0.1f}, {6, 9}},
        {{.interval = 0.025f, .repeat = 3}, {2, 3, 5, 6}},
        {{.interval = 0.001f, .repeat = 1}, {1, 2}},
        {{.interval = 0.1f}, {6, 12}},
    };
    for (const auto& [timing, expected] : cases) {
        std::vector<int> ticks;
        int tick = 0;
        scheduler().schedule(&kTarget, "key", timing, [&](float) { ticks.push_back(tick); });
        while (++tick <= 12) runTicks();
        EXPECT_EQ(ticks, expected) << "interval " << timing.interval;
    }
}

TEST(Scheduler, EntriesOfOneTickRunByDueTimeThenInsertion) {
    std::string order;
    // Both delays fall due within the second tick, which ends at about 0.033. The earlier due time
    // puts a and b first, and insertion decides within each pair.
    for (const auto& [name, delay] : {std::pair{'c', 0.03f}, {'a', 0.02f}, {'d', 0.03f}, {'b', 0.02f}}) {
        scheduler().scheduleOnce(&kTarget, {name}, delay, [&order, letter = name] { order += letter; });
    }
    runTicks(2);
    EXPECT_EQ(order, "abcd");
}

TEST(Scheduler, ACallbackMayCancelAddAndReplaceEntries) {
    std::string calls;
    scheduler().schedule(&kTarget, "first", {}, [&](float) {
        calls += "first ";
        // This entry is due in the same tick, and the cancellation still has to reach it.
        scheduler().cancel(&kTarget, "due");
        // Reusing the key replaces the repeating entry while its own callback runs. Even with no
        // delay the new one waits for the next tick, and the old one must not come back in the
        // ticks after.
        scheduler().scheduleOnce(&kTarget, "first", 0, [&] { calls += "replacement"; });
    });
    scheduler().scheduleOnce(&kTarget, "due", 0, [&] { calls += "cancelled "; });
    runTicks();
    EXPECT_EQ(calls, "first ");
    runTicks(3);
    EXPECT_EQ(calls, "first replacement");
}

TEST(Scheduler, APausedTargetLosesNoTime) {
    bool fired = false;
    scheduler().scheduleOnce(&kTarget, "key", 0.05f, [&] { fired = true; });
    runTicks(1);
    scheduler().pause(&kTarget);
    // Pauses do not nest, so the single resume below is enough.
    scheduler().pause(&kTarget);
    runTicks(10);
    scheduler().resume(&kTarget);
    runTicks(1);
    // The delay is three ticks: one passed before the pause and one after it, and the ten between
    // do not count.
    EXPECT_FALSE(fired);
    runTicks(1);
    EXPECT_TRUE(fired);
}

TEST(Scheduler, PostsFromAnotherThreadArriveInOrder) {
    std::vector<int> arrived;
    std::thread([&] {
        for (int i = 0; i < 3; ++i) scheduler().post([&arrived, i] { arrived.push_back(i); });
    }).join();
    // A post only queues the callback. It runs in a tick, on the thread that runs the ticks.
    EXPECT_TRUE(arrived.empty());
    runTicks();
    EXPECT_EQ(arrived, (std::vector{0, 1, 2}));
}

TEST(TaskPool, CompletionsKeepTheOrderOfTheirWorkWhicheverEndsFirst) {
    std::string order;
    std::promise<void> secondRan;
    // The first task cannot end before the second has run, so the work ends in the reverse of the
    // order in which the completions must come.
    tasks().run(
        TaskPool::Lane::General, [&] { secondRan.get_future().wait(); }, [&] { order += "1"; });
    tasks().run(
        TaskPool::Lane::Parallel, [&] { secondRan.set_value(); }, [&] { order += "2"; });
    runTicks();
    EXPECT_EQ(order, "12");
}

TEST(TaskPool, TheParallelLaneRunsSideBySideUpToItsThreadsAndQueuesTheRest) {
    using namespace std::literals;
    const int threads = TaskPool::parallelThreads();
    const int count = 3 * threads;
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int most = 0;
    int finished = 0;
    for (int i = 0; i < count; ++i) {
        const auto work = [&] {
            // The mutex guards the counters. The wait releases it, which lets other tasks enter
            // and be counted, and takes it again before the count goes down.
            std::unique_lock lock(mutex);
            most = std::max(most, ++running);
            changed.notify_all();
            // Waits a while for one task more than the lane holds to join.
            changed.wait_for(lock, 50ms, [&] { return running > threads; });
            --running;
        };
        tasks().run(TaskPool::Lane::Parallel, work, [&] { ++finished; });
    }
    runTicks();
    EXPECT_GT(most, 1);
    EXPECT_LE(most, threads);
    EXPECT_EQ(finished, count);
}

TEST(Random, APinnedSeedRepeatsBothSourcesAndOutlastsReseeding) {
    // The braces fix the order of the three draws from left to right.
    const auto draw = [] { return std::tuple{random::libcUnit(), random::unit(), random::integer(0, 1000)}; };
    random::pinSeed(7);
    const auto first = draw();
    random::pinSeed(7);
    // Seeding after a pin must change nothing. The pinned sequence then goes on, so a third draw
    // differs.
    random::seed(8);
    EXPECT_EQ(draw(), first);
    EXPECT_NE(draw(), first);
}

}  // namespace
}  // namespace engine
