/*
 * Drives the program: it waits for window events, advances the director in fixed ticks as they
 * fall due, and presents a frame once enough ticks have gone by. The time of the next tick ties
 * these together, since it bounds the wait and decides how many ticks run. In the background
 * neither ticks nor drawing happen, and the loop only handles events.
 */
#include "engine/app/FrameLoop.h"

#include <SDL.h>

#include <cmath>

#include "engine/app/Display.h"
#include "engine/app/detail/EndSignals.h"
#include "engine/app/detail/WindowInput.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/TaskPool.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Director.h"
#include "engine/text/detail/Fonts.h"

namespace engine {
namespace {

constexpr double kTick = 1.0 / kTicksPerSecond;
constexpr int kMostTicksPerFrame = 5;
/// A frame takes a second tick only when that one is this late. Without the slack, a display whose beat
/// is close to the ticks' would show none and two by turns.
constexpr double kCatchUpSlack = kTick / 2;
/// Any event ends the wait, so this can be long.
constexpr double kBackgroundWait = 3600;

}  // namespace

bool FrameLoop::launch() {
    tasks().run(TaskPool::Lane::Parallel, findSystemFonts);
    display().setContextAttributes(application_.contextAttributes());
    return application_.onLaunch() && display().hasView();
}

int FrameLoop::run() {
    const EndSignals signals;
    nextTick_ = clock::monotonicSeconds();
    int ticksSinceFrame = 0;
    while (!director().isEnding()) {
        if (inBackground_) audio().sleep();
        pollEvents(inBackground_ ? kBackgroundWait : nextTick_ - clock::monotonicSeconds());
        if (inBackground_) continue;
        ticksSinceFrame += runDueTicks();
        // The half tick absorbs rounding in the interval. With an interval of two ticks, one tick
        // counts as 1.5 and is too few, while two count as 2.5 and draw.
        if (ticksSinceFrame > 0 && (ticksSinceFrame + 0.5) * kTick >= display().frameInterval()) {
            display().present();
            ticksSinceFrame = 0;
        }
    }
    return director().exitStatus();
}

int FrameLoop::runDueTicks() {
    const double now = clock::monotonicSeconds();
    int ticks = 0;
    while (now >= nextTick_ + (ticks > 0 ? kCatchUpSlack : 0) && !director().isEnding()) {
        director().tick();
        nextTick_ += kTick;
        // After five ticks the remaining lateness is dropped, which also ends the loop. A long
        // stall thus slows the game down instead of being made up by ever more ticks.
        if (++ticks == kMostTicksPerFrame) nextTick_ = std::max(nextTick_, now);
    }
    return ticks;
}

void FrameLoop::shutDown() {
    director().shutDown();
    tasks().waitFor(TaskPool::Lane::Saves);
    display().closeView();
}

void FrameLoop::pollEvents(double waitSeconds) {
    if (!display().window()) return;
    syncTextInput();
    SDL_Event event;
    // Rounded up, because a wait of 0.4 ms would otherwise become none, and the loop would spin
    // until the tick is due.
    const int milliseconds = static_cast<int>(std::ceil(std::max(waitSeconds, 0.0) * 1000));
    for (bool more = SDL_WaitEventTimeout(&event, milliseconds); more; more = SDL_PollEvent(&event))
        handle(event);
}

void FrameLoop::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        director().end();
    } else if (event.type == SDL_RENDER_DEVICE_RESET) {
        display().recreateContext();
    } else if (event.type == SDL_WINDOWEVENT) {
        const auto what = static_cast<SDL_WindowEventID>(event.window.event);
        if (what == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
        if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED ||
            what == SDL_WINDOWEVENT_SHOWN) {
            enterForeground();
        }
    } else if (!inBackground_) {
        forwardInput(event);
    }
}

void FrameLoop::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    // Input is not forwarded in the background, so the release of a held touch would not arrive.
    events().cancelTouch();
    application_.onEnterBackground();
}

void FrameLoop::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    // Counts from now, so that the time spent in the background is not owed as ticks.
    nextTick_ = clock::monotonicSeconds();
    audio().wake();
    application_.onEnterForeground();
}

}  // namespace engine
