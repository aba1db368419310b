#pragma once

#include "Classes/scenes/AppDelegate.h"
#include "engine/app/FrameLoop.h"
#include "hosts/desktop/DesktopHost.h"

/// The game on the desktop from launch to its orderly end, for the program and for the driver.
class DesktopGame {
public:
    /// False, after a line in the log, when the game cannot start.
    bool launch(bool windowed);
    /// Saves, waits for the saves, and lets go of the scenes, the sound device and the window.
    void shutDown();

    DesktopHost& host() { return host_; }
    engine::FrameLoop& frameLoop() { return frameLoop_; }

private:
    DesktopHost host_;
    AppDelegate application_;
    engine::FrameLoop frameLoop_{application_};
};
