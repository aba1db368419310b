#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <chrono>

#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "bench/Allocations.h"
#include "bench/Game.h"
#include "engine/core/Clock.h"

namespace {

/// A whole break at full force, timed inside `Table::update`. "of_box2d" should stay below 1.5.
void wholeBreak(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    bench::play({"start 8ball"});
    Table* table = GameUI::getInstance()->table;
    table->ballStopCallback = {};
    // Game time stands still here, so a potted ball would never be taken away.
    std::vector<Ball*> potted;
    table->physics.setBallPottedCallback([&](Ball* ball) { potted.push_back(ball); });

    double totalSeconds = 0;
    double box2dSeconds = 0;
    double steps = 0;
    int breaks = 0;
    for (auto _ : state) {
        table->reset();
        table->shootBall(kMaxForce, static_cast<float>(breaks++ % 21 - 10) * 0.002f, {});
        const auto start = Clock::now();
        for (; table->bRunning; ++steps) {
            table->update(engine::kTickSeconds);
            box2dSeconds += table->physics.world->GetProfile().step / 1000;
            for (Ball* ball : std::exchange(potted, {})) ball->hide();
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        totalSeconds += elapsed.count();
    }
    table->physics.setBallPottedCallback({});
    state.counters["of_box2d"] = totalSeconds / box2dSeconds;
    state.counters["steps"] = {steps, benchmark::Counter::kAvgIterations};
}
BENCHMARK(wholeBreak)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The aim sweeps round a table of sixteen balls. A redraw should take under 20 us and allocate nothing.
void aimingLine(benchmark::State& state) {
    constexpr float kTurn = 0.01f;
    bench::play({"start training"});
    GameUI& driver = *GameUI::getInstance();
    for (float turned = 0; turned < 2 * engine::kPi; turned += kTurn) driver.setSightAngleForIncOfPrev(kTurn);

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocationCount();
        driver.setSightAngleForIncOfPrev(kTurn);
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(aimingLine)->Unit(benchmark::kMicrosecond);

}  // namespace
