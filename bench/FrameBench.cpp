// What a frame costs. Times include the work of the GL driver, and are compared in one run with a frame that
// holds nothing but one full-screen picture.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/Game.h"
#include "bench/Surface.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

double secondsToDraw(Node& root, Renderer& renderer) {
    const auto start = std::chrono::steady_clock::now();
    bench::drawFrame(root, renderer);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts the caller's values in place and needs at least one. For an even count it takes the upper
// of the middle two: index 60 of 120.
double median(std::vector<double>& values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Draws the running screen and the lone picture by turns, so that a busy machine slows both alike.
void frame(benchmark::State& state, const std::vector<std::string_view>& road) {
    bench::openSurface();
    for (const std::string_view command : road) bench::game().execute(command);
    const Ptr<Sprite> picture = Sprite::fromFile("local/kelto_main_back0.png");
    picture->setAnchor({});
    picture->setSize(director().visibleSize());

    Renderer renderer;
    std::vector<double> frames;
    std::vector<double> quads;
    for (auto _ : state) {
        // The tick lies outside both timed spans, so game logic does not count towards the frame.
        bench::game().tick();
        quads.push_back(secondsToDraw(*picture, renderer));
        frames.push_back(secondsToDraw(*director().runningScene(), renderer));
        // Only the screen's own draw is reported as the benchmark's time; the picture's goes into
        // the counters.
        state.SetIterationTime(frames.back());
    }
    state.counters["quad_ms"] = median(quads) * 1000;
    // A quad of 0.5 ms and a frame of 2 ms give 4. The ratio depends less on the machine than the
    // milliseconds do.
    state.counters["times_quad"] = median(frames) / median(quads);
    // The screen is drawn after the picture in each round, so the renderer's last count belongs to
    // the screen.
    state.counters["draw_calls"] = renderer.drawCalls();
}

// The benchmark's name, then the driver commands that lead to the screen. They run once, before
// the first measured frame.
const std::pair<const char*, std::vector<std::string_view>> kScreens[] = {
    {"match", {"start 8ball ai 1", "wait 3"}},
    {"match_under_way", {"start 8ball ai 0", "autoplay 2", "turn"}},
    {"result", {"start 9ball ai 0", "autoplay", "wait 3"}},
    {"menu", {"start menu", "wait 1"}},
    {"shop", {"start menu", "tap BtnShop", "wait 1"}},
    {"wheel", {"start menu", "tap WheelBtn", "wait 1"}},
    {"ranking", {"start menu", "tap BtnRank", "wait 3"}},
    {"levels", {"start menu", "tap btn_single", "tap btn_challenges", "await LevelScene", "wait 2"}},
};

// Initialising this constant registers the screens before main runs. It must stay below kScreens,
// because constants in one file are initialised from top to bottom.
const bool kRegistered = [] {
    constexpr int kFrames = 120;
    for (const auto& [name, road] : kScreens) {
        // The manual time is what makes the library use the value from SetIterationTime instead of
        // its own clock.
        benchmark::RegisterBenchmark((std::string("frame/") + name).c_str(), frame, road)
            ->UseManualTime()
            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

/// Looks at a whole game twice a second.
void mostDrawCalls(benchmark::State& state, std::string_view start) {
    bench::openSurface();
    bench::play({start});
    Renderer renderer;
    int most = 0;
    // The address of `most` serves as the timer's owner, so that cancelAll can find it again.
    scheduler().schedule(&most, "look", {.interval = 0.5f}, [&](float) {
        bench::drawFrame(*director().runningScene(), renderer);
        most = std::max(most, renderer.drawCalls());
    });
    for (auto _ : state) bench::play({"autoplay"});
    // The timer refers to `most` and `renderer`, so it must be gone before they are.
    scheduler().cancelAll(&most);
    state.counters["draw_calls"] = most;
}
// The game is started outside the loop, so one iteration is exactly one game.
BENCHMARK_CAPTURE(mostDrawCalls, ball8, "start 8ball ai 0")->Iterations(1);
BENCHMARK_CAPTURE(mostDrawCalls, ball9, "start 9ball ai 0")->Iterations(1);
BENCHMARK_CAPTURE(mostDrawCalls, snooker, "start snooker ai 0")->Iterations(1);
BENCHMARK_CAPTURE(mostDrawCalls, online, "start 8ball online")->Iterations(1);

/// The main thread's share: moving, collecting and handing over. The GL driver's work is left out.
void thousandSprites(benchmark::State& state) {
    bench::openSurface();
    bench::play({"start menu"});
    const Ptr<Node> flock = Node::create();
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::fromFrame(i % 2 ? "kit_coin.png" : "kit_star.png");
        // Spreads the sprites in a spiral: the distance grows by 0.3 a sprite, so number 500 sits
        // 150 from the centre.
        sprite->setPosition(director().visibleSize().center() + Vec2::fromAngle(i) * (0.3f * i));
        flock->addChild(sprite);
    }
    Renderer renderer;
    float heading = 0;
    for (auto _ : state) {
        // The heading turns a little every round, so all sprites keep moving, yet the flock
        // circles instead of drifting away.
        const Vec2 step = Vec2::fromAngle(heading += 0.1f);
        for (Node* sprite : flock->children()) sprite->setPosition(sprite->position() + step);
        renderer.begin(bench::viewport());
        flock->render(renderer, {});
    }
    // The loop only begins and collects frames, so one full frame is drawn here to have draw calls
    // to count.
    bench::drawFrame(*flock, renderer);
    state.counters["draw_calls"] = renderer.drawCalls();
}
BENCHMARK(thousandSprites)->Unit(benchmark::kMillisecond);

void steadyLabel(benchmark::State& state) {
    bench::openSurface();
    const Ptr<Label> label = Label::create("Robot - Hard", "fnt/ArialB.ttf", 36);
    Renderer renderer;
    bench::drawFrame(*label, renderer);
    // Read after the first draw, which may rasterise the text. The counter then shows only what
    // the steady frames added, 0 if the text is reused.
    const int before = Label::rasterCount();
    for (auto _ : state) {
        renderer.begin(bench::viewport());
        label->render(renderer, {});
    }
    state.counters["rasterised_again"] = Label::rasterCount() - before;
}
BENCHMARK(steadyLabel);

/// Every tick of whole games, the computer's searches included, with nothing rendered.
void matchTick(benchmark::State& state) {
    std::uint64_t ticks = 0;
    double seconds = 0;
    for (auto _ : state) {
        bench::play({"start 8ball ai 2"});
        // Taken after the start command, so neither the ticks nor the seconds include setting up
        // the match.
        const std::uint64_t first = director().tickCount();
        const auto start = std::chrono::steady_clock::now();
        bench::play({"autoplay"});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ticks += director().tickCount() - first;
    }
    state.counters["tick_ms"] = seconds * 1000 / static_cast<double>(ticks);
    // Ticks over ticks per second is the time played: 30 seconds of play computed in 0.5 gives 60.
    state.counters["times_real_time"] = static_cast<double>(ticks) / kTicksPerSecond / seconds;
}
// Each iteration is a whole game, and the counters average over the ticks of all ten.
BENCHMARK(matchTick)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
