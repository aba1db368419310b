#pragma once

#include "engine/app/Application.h"

union SDL_Event;

namespace engine {

/// Runs an application: its hooks, the window's events, fixed ticks of game time and the drawing.
///
/// A host calls `launch`, `run` and `shutDown`. A tool ticks the director itself in place of `run`.
class FrameLoop {
public:
    explicit FrameLoop(Application& application) : application_(application) {}

    /// False when the application or its window cannot start.
    bool launch();
    /// Returns the exit status once the director ends, the window closes, or SIGINT or SIGTERM arrives.
    int run();
    /// Ends the scenes, waits for the saves under way and closes the view.
    void shutDown();

    /// Passes on what has happened to the window, after waiting that long for the first of it.
    void pollEvents(double waitSeconds = 0);
    /// Each does nothing when the application is there already.
    void enterBackground();
    void enterForeground();

private:
    void handle(const SDL_Event& event);
    int runDueTicks();

    Application& application_;
    /// On the monotonic clock.
    double nextTick_ = 0;
    bool inBackground_ = false;
};

}  // namespace engine
