/*
 * Drives the first loading screen through a list of steps, each with an action, a test for its
 * completion and a tip. Records, files and server are handled on workers, whose callbacks return
 * to the screen through weak references. A step that needs the player's records is parked until
 * they have been loaded. Flags note what is done, and whatever sets one calls finished() again, so
 * that call must tolerate being repeated.
 */
#include "Classes/scenes/FirstLoadingScene.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/platform/Tool.h"
#include "Classes/scenes/CheckFile.h"
#include "Classes/scenes/LoadTexture.h"
#include "Classes/scenes/StoreNotice.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/table/Cue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaskPool.h"
#include "engine/input/EventHub.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kMinimumSeconds = 3;
constexpr float kMusicDelaySeconds = 1;

}  // namespace

Scene* FirstLoadingScene::createScene() {
    return sceneWith(engine::create<FirstLoadingScene>());
}

FirstLoadingScene::FirstLoadingScene() {
    delay_ = kMinimumSeconds;
    showTitle_ = true;
    // The maximum is in milliseconds: 5000 gives a wait of 5 seconds. The progress bar is then
    // stretched to last at least that long.
    if (Tool::bLoadingCompleted != 1) advertWait_ = static_cast<float>(Tool::loadingMaxDuration) / 1000;
    progressDuration_ = std::max(progressDuration_, advertWait_);
}

bool FirstLoadingScene::init() {
    if (!LoadingScene::init()) return false;
    Cue::restoreDefaultCueList();

    // `action` starts the work and `isDone` tells whether it has ended; the two are separate
    // because much of the work ends in a later callback.
    const auto addStep = [this](void (FirstLoadingScene::*action)(), std::function<bool()> isDone,
                                const char* tipKey, bool needsRecords = false) {
        Callback start = [this, action] { (this->*action)(); };
        if (needsRecords) {
            // Wraps the action: with the records loaded it runs at once, otherwise a copy is
            // parked for onRecordsOpened to run.
            start = [this, start = std::move(start)] {
                if (recordsLoaded_) return start();
                waitingForRecords_.push_back(start);
            };
        }
        steps_.push_back({std::move(start), std::move(isDone), LanguageUtils::getRcString(tipKey)});
    };
    addStep(
        &FirstLoadingScene::openRecords, [this] { return recordsLoaded_; }, "strLoadingMoment");
    // Needs no flag of the screen, as CheckFile keeps its own. That is why checkFile calls
    // completion() without one.
    addStep(&FirstLoadingScene::checkFile, CheckFile::isFinished, "strLoadingCheckFile");
    addStep(
        &FirstLoadingScene::loadSound, [this] { return soundLoaded_; }, "strLoadingSound", true);
    addStep(
        &FirstLoadingScene::initServer, [this] { return serverReady_; }, "strLoadingEncrypt", true);
    addStep(
        &FirstLoadingScene::autoLogin, [] { return Global::bLoginCalled; }, "strLoadingLogin", true);
    addStep(
        &FirstLoadingScene::loadAd, [this] { return advertDone_; }, "strLoadingMoment");
    addStep(
        &FirstLoadingScene::doDelayTime, [this] { return minimumTimePassed_; }, "strLoadingMoment");
    return true;
}

bool FirstLoadingScene::finished() {
    // The dialog's pictures come with the menu's textures.
    if (recordsUnread_ && LoadTexture::isAllTextureLoaded() && !std::exchange(unreadTold_, true)) {
        StoreNotice::showUnread(this);
    }
    const bool done = LoadingScene::finished();
    // finished() can be true on several calls, but the exchange lets only the first request the
    // advert.
    if (done && !std::exchange(advertRequested_, true)) {
        // Dropped before the advert is shown, so that a later notice does not come back to this
        // screen.
        Tool::onLoadingCompleted = nullptr;
        Tool::showLoadingAd();
    }
    return done;
}

Callback FirstLoadingScene::completion(bool FirstLoadingScene::*flag) {
    // The callback may outlive the screen, so it holds a weak reference and does nothing once the
    // screen is gone. Without a flag it only has the state tested again.
    return [weak = Weak<FirstLoadingScene>(this), flag] {
        FirstLoadingScene* screen = weak.get();
        if (!screen) return;
        if (flag) screen->*flag = true;
        screen->finished();
    };
}

void FirstLoadingScene::openRecords() {
    // Opening the store may be slow, so a worker makes this call and the screen goes on drawing.
    // What follows runs in the second callback, on the main thread.
    tasks().run(
        TaskPool::Lane::Saves, [] { engine::store(); },
        [weak = Weak<FirstLoadingScene>(this)] {
            if (FirstLoadingScene* screen = weak.get()) screen->onRecordsOpened();
        });
}

void FirstLoadingScene::onRecordsOpened() {
    if (engine::store().condition() == engine::Store::Condition::InUseUnread) {
        // Nothing is loaded, so nothing can be saved over the player's records.
        recordsUnread_ = true;
        // recordsLoaded_ stays false, so the parked steps go on waiting. This call gives
        // finished() the chance to show the notice if the textures are already there.
        finished();
        return;
    }
    Global::loadData();
    // The data is loaded before the flag is set and the parked steps run, since those steps rely
    // on it. The exchange empties the member first, so the loop walks a list of its own that a
    // step cannot alter.
    recordsLoaded_ = true;
    for (const Callback& step : std::exchange(waitingForRecords_, {})) step();
    finished();
}

void FirstLoadingScene::checkFile() {
    CheckFile::checkAsync([done = completion()] {
        // isFinished() is also true after a failed check, so the result has to be tested
        // separately here.
        if (!CheckFile::_bSuccess) director().end(EXIT_FAILURE);
        done();
    });
}

void FirstLoadingScene::loadSound() {
    SoundManager::preloadSound();
    scheduler().post([done = completion(&FirstLoadingScene::soundLoaded_)] {
        done();
        // Scheduled on the director instead of this screen, so the music still starts if the
        // screen is replaced within that second.
        scheduler().scheduleOnce(&director(), "BGM", kMusicDelaySeconds,
                                 [] { SoundManager::playBackgroundMusic(); });
    });
}

void FirstLoadingScene::initServer() {
    tasks().run(TaskPool::Lane::Parallel, Server::init, [weak = Weak<FirstLoadingScene>(this)] {
        FirstLoadingScene* screen = weak.get();
        if (!screen) return;
        screen->serverReady_ = true;
        screen->finished();
        // True if autoLogin ran while the server was still being prepared; the login it put off is
        // made now, and the exchange clears the request.
        if (std::exchange(screen->loginWaiting_, false)) Tool::clickAnonymityLogin();
    });
}

void FirstLoadingScene::autoLogin() {
    // The listeners are in place before the login is started, so even an immediate answer is
    // heard. The first two only have the state tested again, whereas the timeout sets bLoginCalled
    // itself so that the step can end without an answer.
    events().listen(this, GameEvents::kGetPlayerForLogin, completion());
    events().listen(this, GameEvents::kLoginFail, completion());
    events().listen(this, GameEvents::kLogTimeout, [this] {
        Global::bLoginCalled = true;
        finished();
    });
    // The server object must not be used while its own thread is still preparing it.
    loginWaiting_ = !serverReady_;
    // Exactly one side starts the login: this line if the server is ready, otherwise the callback
    // in initServer, which finds loginWaiting_ set.
    if (serverReady_) Tool::clickAnonymityLogin();
}

void FirstLoadingScene::loadAd() {
    Tool::onLoadingCompleted = completion(&FirstLoadingScene::advertDone_);
    advertDone_ = false;
    // The advert's own notice and this timer set the same flag, so an advert that never loads
    // holds the screen up for advertWait_ seconds at most.
    scheduleOnce("WaitingForAd", advertWait_, completion(&FirstLoadingScene::advertDone_));
}

void FirstLoadingScene::getUpdateInfo() {
    Server::getUpdateInfo([done = completion(&FirstLoadingScene::updateInfoReceived_)](int) { done(); });
}
