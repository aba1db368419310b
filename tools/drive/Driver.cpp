/*
 * Runs the game one tick at a time and turns script lines into commands and input. Waiting,
 * tapping, dragging and key presses all come down to `tick`, which lets the workers finish,
 * advances the director, and throws if the game failed or missed an asset. Input is queued in the
 * event hub first and needs a tick after it to take effect. With a window, a tick also polls
 * events, presents the frame and sleeps to keep the pace.
 */
#include "tools/drive/Driver.h"

#include <fmt/core.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TaskPool.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Sight.h"

using namespace engine;

namespace drive {
namespace {

// Ticks between touching down and letting go.
constexpr int kTicksOfPress = 3;
// Moves that a drag is divided into, one for each tick.
constexpr int kTicksOfDrag = 15;
/// Longer than the lock that follows a click.
constexpr int kTicksOfRest = kTicksPerSecond / 2;
/// Some nodes float for ever.
constexpr int kMostTicksToRest = 2 * kTicksPerSecond;

}  // namespace

Driver::Driver(const Settings& settings) : window_(settings.window), dice_(settings.seed) {
    // The last argument, 0, keeps an audio driver that the environment already names.
    if (!window_) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Directory, clock and seed have to be set before the launch, so that the start-up already
    // runs with them.
    files().setWritableDirectory(settings.dataDirectory);
    clock::simulate(settings.wallSeconds);
    random::pinSeed(settings.seed);
    if (!game_.launch(window_)) throw Failure("the game cannot start");
    watchMissing([this](std::string_view line) {
        const std::lock_guard lock(missingMutex_);
        // Only the first line is kept, and it is not cleared, so later calls of `failOnTrouble`
        // throw it again.
        if (firstMissing_.empty()) firstMissing_ = line;
    });
}

Driver::~Driver() {
    game_.shutDown();
    // The callback holds `this`, so it must be withdrawn before the driver is gone.
    watchMissing({});
}

void Driver::execute(std::string_view line) {
    Words words(line);
    if (words.empty()) return;
    const std::string name = words.word();
    if (name.starts_with('#')) return;
    if (hasEnded()) throw Failure("the game has ended");

    findCommand(name).run(*this, words);
    // Surplus words are noticed only after the command has run; one that must not act on them
    // calls `expectEnd` itself.
    words.expectEnd();
    failOnTrouble();
}

void Driver::tick() {
    if (hasEnded()) return;
    // Results of background work thus arrive at the same tick in each run, however fast the
    // machine is.
    tasks().waitUntilIdle();
    director().tick();
    if (window_) showFrame();
    failOnTrouble();
}

void Driver::failOnTrouble() {
    if (const int status = director().exitStatus())
        throw Failure(fmt::format("the game ended with status {}", status));
    const std::lock_guard lock(missingMutex_);
    if (!firstMissing_.empty()) throw Failure(firstMissing_);
}

void Driver::showFrame() {
    using namespace std::chrono;
    game_.frameLoop().pollEvents();
    display().present();
    std::this_thread::sleep_until(nextFrame_);
    // The next frame is due one tick after the last, but not before now. With ticks of 17 ms, a
    // frame due at 100 is followed by one at 117; if it is already 150, the next is due at 150,
    // and the delay is not made up in a rush.
    nextFrame_ =
        std::max(nextFrame_ + duration_cast<nanoseconds>(duration<float>(kTickSeconds)), steady_clock::now());
}

bool Driver::hasEnded() const {
    return director().isEnding();
}

void Driver::wait(float seconds) {
    // Rounds to whole ticks, so that 3 * `kTickSeconds` gives three of them despite float error.
    for (auto ticks = std::llround(seconds * kTicksPerSecond); ticks > 0 && !hasEnded(); --ticks) tick();
}

void Driver::waitUntil(const std::function<bool()>& done, std::string_view what) {
    // The condition is tested before the first tick and before the end of the game, so one that
    // already holds costs no time, and waiting for the end itself can succeed.
    for (int ticks = 0; !done(); ++ticks) {
        if (ticks >= kPatienceSeconds * kTicksPerSecond || hasEnded()) {
            throw Failure(fmt::format("waited in vain for {}", what));
        }
        tick();
    }
}

void Driver::tap(Vec2 point) {
    events().touchDown(point);
    wait(kTicksOfPress * kTickSeconds);
    events().touchUp(point);
    tick();
}

void Driver::tap(const std::string& name) {
    Vec2 place;
    int ticksShown = 0;
    int ticksAtRest = 0;
    // Called once per tick by `waitUntil`, so its counters count ticks. It looks the node up anew
    // each time, and a node that vanishes sets both counters back to 0. A centre that moved less
    // than half a unit counts as resting; a node that keeps moving is tapped anyway once it has
    // shown for long enough.
    const auto isReady = [&] {
        const Node* node = findVisible(name);
        // Stores the new centre and hands back the old one; `place` is therefore current when the
        // tap follows.
        const Vec2 before = std::exchange(place, node ? centerOf(*node) : Vec2());
        ticksShown = node ? ticksShown + 1 : 0;
        ticksAtRest = node && place.distanceTo(before) < 0.5f ? ticksAtRest + 1 : 0;
        return ticksAtRest > kTicksOfRest || ticksShown > kMostTicksToRest;
    };
    waitUntil(isReady, '"' + name + '"');
    tap(place);
}

void Driver::drag(Vec2 from, Vec2 to) {
    events().touchDown(from);
    for (int step = 1; step <= kTicksOfDrag; ++step) {
        tick();
        // A drag from x 0 to 150 moves to 10, 20 and so on; the last step lands exactly on `to`.
        events().touchMove(lerp(from, to, static_cast<float>(step) / kTicksOfDrag));
    }
    // Lets the game see the last move before the touch ends.
    tick();
    events().touchUp(to);
    tick();
}

void Driver::pressKey(const std::string& name) {
    static const std::map<std::string, Key> keys{
        {"back", Key::Back}, {"return", Key::Return}, {"backspace", Key::Backspace}};
    if (!keys.contains(name)) throw Failure(fmt::format("there is no key \"{}\"", name));
    events().keyDown(keys.at(name));
    events().keyUp(keys.at(name));
    tick();
}

}  // namespace drive
