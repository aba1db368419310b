#pragma once

#include "Classes/scenes/AppDelegate.h"
#include "engine/app/FrameLoop.h"

/// The game from launch to its orderly end, under whichever Host is installed.
class HostedGame {
public:
    /// All of its life, in a window. Returns the exit status.
    int play();

    /// False, after a line in the log, when the game cannot start.
    bool launch(bool windowed);
    /// Saves, waits for the saves, and lets go of the scenes, the sound device and the window.
    void shutDown();

    engine::FrameLoop& frameLoop() { return frameLoop_; }

private:
    AppDelegate application_;
    engine::FrameLoop frameLoop_{application_};
};
