/*
 * Times how long the computer player takes to choose a shot, over many random tables. Each
 * benchmark starts a game by a command, builds a computer player over the running scene, and then
 * repeats two steps: scatter the balls, untimed, and choose, timed by the thread's processor
 * clock. The measured seconds go to the library as manual time and are also kept, so that a
 * percentile can be taken from them at the end.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "Classes/ai/PlayerAIOL.h"
#include "Classes/ai/ShotMath.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Table.h"
#include "bench/Game.h"

namespace {

// With 3000 samples the 99th percentile is entry 2970 of the sorted times, which leaves 29 slower
// ones above it.
constexpr int kTables = 3000;

/// Processor time, so that a busy machine does not make the tail.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Draws new points for a ball until one overlaps nothing. Balls later in the list still stand
// where the last table left them meanwhile.
void scatter(Table& table) {
    for (Ball* ball : table.balls) {
        do {
            ball->setBallPosition(ShotMath::randomTablePoint());
        } while (table.isOverlap(ball->getBodyPosition(), ball));
    }
}

/// Times a choice on many tables with every ball in play, and reports the 99th percentile.
template <class Computer>
void timeChoices(benchmark::State& state, std::string_view start, GoodShot (Computer::*choose)()) {
    bench::play({start});
    auto& game = dynamic_cast<GameScene&>(*BaseScene::current());
    Global::gs.bBreak = false;
    Computer computer(&game);
    computer.targetBalls = Global::gs.shooter->targetBalls;

    std::vector<double> seconds;
    for (auto _ : state) {
        scatter(*game.table);
        const double before = threadSeconds();
        // The choice is not used, so without this the compiler would be free to drop work that is
        // being timed.
        benchmark::DoNotOptimize((computer.*choose)());
        state.SetIterationTime(seconds.emplace_back(threadSeconds() - before));
    }
    std::ranges::sort(seconds);
    state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1000;
}

/// The aim is 2 ms.
void shotSearch(benchmark::State& state) {
    timeChoices(state, "start 8ball", &PlayerAI::aim);
}

/// The aim is 4 ms.
void onlineChoice(benchmark::State& state, std::string_view start, GoodShot (PlayerAIOL::*choose)()) {
    timeChoices(state, start, choose);
}

void overManyTables(benchmark::internal::Benchmark* run) {
    run->UseManualTime()->Iterations(kTables)->Unit(benchmark::kMillisecond);
}

BENCHMARK(shotSearch)->Apply(overManyTables);
BENCHMARK_CAPTURE(onlineChoice, ball8, "start 8ball", &PlayerAIOL::aim)->Apply(overManyTables);
BENCHMARK_CAPTURE(onlineChoice, ball8InHand, "start 8ball", &PlayerAIOL::placeMainBallFor89)
    ->Apply(overManyTables);
BENCHMARK_CAPTURE(onlineChoice, ball9, "start 9ball", &PlayerAIOL::aim)->Apply(overManyTables);
BENCHMARK_CAPTURE(onlineChoice, ball9InHand, "start 9ball", &PlayerAIOL::placeMainBallFor89)
    ->Apply(overManyTables);

}  // namespace
