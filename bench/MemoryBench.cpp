// Memory over many matches and screen switches. It counts from an empty window, so it is registered first.

#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/Game.h"
#include "bench/Surface.h"
#include "engine/render/ColorRect.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

/// A figure of /proc/self/status.
double megabytes(const std::string& figure) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != figure + ":") continue;
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

void memory(benchmark::State& state) {
    constexpr int kWarmUpRounds = 10;
    Renderer renderer;
    const auto visit = [&](std::initializer_list<std::string_view> road) {
        bench::play(road);
        bench::drawFrame(*director().runningScene(), renderer);
    };
    bench::openSurface();
    // A window that has drawn nothing at all has not yet loaded the GL driver's shader compiler.
    bench::drawFrame(*ColorRect::create(colors::kGray, {1, 1}), renderer);
    const double emptyWindow = megabytes("VmRSS");

    double warm = 0;
    int round = 0;
    for (auto _ : state) {
        visit({round % 2 ? "start 9ball ai 2" : "start 8ball ai 2"});
        visit({"autoplay", "wait 2"});
        visit({"start menu", "wait 1"});
        visit({"tap BtnShop", "wait 1"});
        visit({"start menu", "tap btn_single", "tap btn_challenges", "await LevelScene", "wait 1"});
        if (++round == kWarmUpRounds) warm = megabytes("VmRSS");
    }
    state.counters["empty_window_mb"] = emptyWindow;
    state.counters["peak_above_mb"] = megabytes("VmHWM") - emptyWindow;
    state.counters["growth_mb"] = megabytes("VmRSS") - warm;
}

[[gnu::init_priority(1000)]] const struct RegisterFirst {
    RegisterFirst() {
        benchmark::RegisterBenchmark("memory", memory)->Iterations(100)->Unit(benchmark::kMillisecond);
    }
} kRegistered;

}  // namespace
