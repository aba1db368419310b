#include "hosts/common/HostedGame.h"

#include <malloc.h>

#include <cstdlib>

#include "Classes/state/Global.h"
#include "engine/app/Display.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Http.h"
#include "engine/io/Store.h"

namespace {

/// Left to itself, glibc learns to serve even the largest pictures from its heaps, which then keep the
/// memory of every sheet that was ever decoded.
void returnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    constexpr int kMegabyte = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kMegabyte / 2);
    mallopt(M_TRIM_THRESHOLD, 8 * kMegabyte);
#endif
}

}  // namespace

int HostedGame::play() {
    engine::log("Voroziz {} is starting.", VOROZIZ_VERSION);
    const int status = launch(true) ? frameLoop_.run() : EXIT_FAILURE;
    shutDown();
    return status;
}

bool HostedGame::launch(bool windowed) {
    returnLargeBlocksToTheSystem();
    engine::display().setWindowed(windowed);
    return frameLoop_.launch();
}

void HostedGame::shutDown() {
    // The saved game's open may be waiting for another program, and then nothing was read to be saved.
    engine::Store::endOpenWaits();
    Global::saveData();
    engine::http::abortAll();
    engine::tasks().waitUntilIdle();
    engine::audio().close();
    frameLoop_.shutDown();
}
