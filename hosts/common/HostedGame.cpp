#include "hosts/common/HostedGame.h"

#include <cstdlib>

#include "Classes/state/Global.h"
#include "engine/app/Display.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Http.h"

int HostedGame::play() {
    engine::log("Voroziz {} is starting.", VOROZIZ_VERSION);
    const int status = launch(true) ? frameLoop_.run() : EXIT_FAILURE;
    shutDown();
    return status;
}

bool HostedGame::launch(bool windowed) {
    engine::display().setWindowed(windowed);
    return frameLoop_.launch();
}

void HostedGame::shutDown() {
    Global::saveData();
    engine::http::abortAll();
    engine::tasks().waitUntilIdle();
    engine::audio().close();
    frameLoop_.shutDown();
}
