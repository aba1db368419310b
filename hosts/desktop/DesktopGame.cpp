/*
 * Starts the frame loop, and at the end saves first, so that waiting for the task pool also covers
 * any work the save handed to it.
 */
#include "hosts/desktop/DesktopGame.h"

#include "Classes/state/Global.h"
#include "engine/app/Display.h"
#include "engine/audio/Audio.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Http.h"

bool DesktopGame::launch(bool windowed) {
    engine::display().setWindowed(windowed);
    return frameLoop_.launch();
}

void DesktopGame::shutDown() {
    Global::saveData();
    engine::http::abortAll();
    engine::tasks().waitUntilIdle();
    engine::audio().close();
    frameLoop_.shutDown();
}
