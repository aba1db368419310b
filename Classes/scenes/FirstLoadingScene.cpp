#include "Classes/scenes/FirstLoadingScene.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/platform/Tool.h"
#include "Classes/scenes/CheckFile.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/table/Cue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaskPool.h"
#include "engine/input/EventHub.h"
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
    if (Tool::bLoadingCompleted != 1) advertWait_ = static_cast<float>(Tool::loadingMaxDuration) / 1000;
    progressDuration_ = std::max(progressDuration_, advertWait_);
}

bool FirstLoadingScene::init() {
    if (!LoadingScene::init()) return false;
    Cue::restoreDefaultCueList();

    const auto addStep = [this](void (FirstLoadingScene::*action)(), std::function<bool()> isDone,
                                const char* tipKey) {
        steps_.push_back(
            {[this, action] { (this->*action)(); }, std::move(isDone), LanguageUtils::getRcString(tipKey)});
    };
    addStep(&FirstLoadingScene::checkFile, CheckFile::isFinished, "strLoadingCheckFile");
    addStep(
        &FirstLoadingScene::loadSound, [this] { return soundLoaded_; }, "strLoadingSound");
    addStep(
        &FirstLoadingScene::initServer, [this] { return serverReady_; }, "strLoadingEncrypt");
    addStep(
        &FirstLoadingScene::autoLogin, [] { return Global::bLoginCalled; }, "strLoadingLogin");
    addStep(
        &FirstLoadingScene::loadAd, [this] { return advertDone_; }, "strLoadingMoment");
    addStep(
        &FirstLoadingScene::doDelayTime, [this] { return minimumTimePassed_; }, "strLoadingMoment");
    return true;
}

bool FirstLoadingScene::finished() {
    const bool done = LoadingScene::finished();
    if (done && !std::exchange(advertRequested_, true)) {
        Tool::onLoadingCompleted = nullptr;
        Tool::showLoadingAd();
    }
    return done;
}

Callback FirstLoadingScene::completion(bool FirstLoadingScene::*flag) {
    return [weak = Weak<FirstLoadingScene>(this), flag] {
        FirstLoadingScene* screen = weak.get();
        if (!screen) return;
        if (flag) screen->*flag = true;
        screen->finished();
    };
}

void FirstLoadingScene::checkFile() {
    CheckFile::checkAsync([done = completion()] {
        if (!CheckFile::_bSuccess) director().end(EXIT_FAILURE);
        done();
    });
}

void FirstLoadingScene::loadSound() {
    SoundManager::preloadSound();
    scheduler().post([done = completion(&FirstLoadingScene::soundLoaded_)] {
        done();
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
        if (std::exchange(screen->loginWaiting_, false)) Tool::clickAnonymityLogin();
    });
}

void FirstLoadingScene::autoLogin() {
    events().listen(this, GameEvents::kGetPlayerForLogin, completion());
    events().listen(this, GameEvents::kLoginFail, completion());
    events().listen(this, GameEvents::kLogTimeout, [this] {
        Global::bLoginCalled = true;
        finished();
    });
    // The server object must not be used while its own thread is still preparing it.
    loginWaiting_ = !serverReady_;
    if (serverReady_) Tool::clickAnonymityLogin();
}

void FirstLoadingScene::loadAd() {
    Tool::onLoadingCompleted = completion(&FirstLoadingScene::advertDone_);
    advertDone_ = false;
    scheduleOnce("WaitingForAd", advertWait_, completion(&FirstLoadingScene::advertDone_));
}

void FirstLoadingScene::getUpdateInfo() {
    Server::getUpdateInfo([done = completion(&FirstLoadingScene::updateInfoReceived_)](int) { done(); });
}
