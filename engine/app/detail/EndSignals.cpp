/*
 * Passes SIGINT and SIGTERM on through a semaphore: the handler only posts, and the waiting thread
 * wakes and pushes one quit event.
 */
#include "engine/app/detail/EndSignals.h"

#include <SDL.h>
#include <semaphore.h>

#include <csignal>

namespace engine {
namespace {

sem_t signalled;

void handleWith(void (*handler)(int)) {
    for (const int number : {SIGINT, SIGTERM}) std::signal(number, handler);
}

void relay(const std::stop_token& stop) {
    while (sem_wait(&signalled) != 0) continue;
    SDL_Event quit{.type = SDL_QUIT};
    if (!stop.stop_requested()) SDL_PushEvent(&quit);
}

}  // namespace

EndSignals::EndSignals() {
    sem_init(&signalled, 0, 0);
    relay_ = std::jthread(relay);
    handleWith([](int) { sem_post(&signalled); });
}

EndSignals::~EndSignals() {
    handleWith(SIG_IGN);
    // Requested before the post, so that a relay still waiting wakes and ends without pushing a
    // quit event.
    relay_.request_stop();
    sem_post(&signalled);
}

}  // namespace engine
