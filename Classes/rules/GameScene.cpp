/*
 * Builds the play screen and ties it to the manager that referees its games. init() follows a
 * fixed order: the manager is made from the mode and rule in Global, the nodes are created, their
 * positions are computed from their sizes, and the first game starts last, when the table and the
 * controls are in place. After that, events drive the screen. Going to the background counts as a
 * dropped connection in a running online game, coming back lets the match recover, and a lost
 * session leads to the main menu.
 */
#include "Classes/rules/GameScene.h"

#include <limits>

#include "Classes/platform/Callbacks.h"
#include "Classes/rules/GM8OL.h"
#include "Classes/rules/GM9OL.h"
#include "Classes/rules/GMEditor.h"
#include "Classes/rules/GMEndless.h"
#include "Classes/rules/GMHelp.h"
#include "Classes/rules/GMLevel.h"
#include "Classes/rules/GMSNKOL.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/table/GameUI.h"
#include "Classes/ui/OKMsgBox.h"
#include "Classes/ui/Toast.h"
#include "engine/core/Random.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

template <class Offline, class Online>
std::unique_ptr<GMBase> makeReferee(GameScene* scene) {
    if (Global::bOnlineMode) return std::make_unique<Online>(scene);
    return std::make_unique<Offline>(scene);
}

std::unique_ptr<GMBase> makeMatchManager(GameScene* scene) {
    switch (Global::gRule) {
        case GameRule::Ball8: return makeReferee<GameManagerEight, GM8OL>(scene);
        case GameRule::Ball9: return makeReferee<GameManagerNine, GM9OL>(scene);
        case GameRule::Snooker: return makeReferee<GMSNK, GMSNKOL>(scene);
        default: return std::make_unique<GMBase>(scene);
    }
}

// The rule is written before the manager is constructed, so a constructor that reads it finds the
// new value.
template <class Manager>
std::unique_ptr<GMBase> makeUnderRule(GameRule rule, GameScene* scene) {
    Global::setGameRule(rule);
    return std::make_unique<Manager>(scene);
}

std::unique_ptr<GMBase> makeManager(GameScene* scene) {
    switch (Global::gMode) {
        case GameMode::Levels: return makeUnderRule<GMLevel>(GameRule::Levels, scene);
        case GameMode::Endless: return makeUnderRule<GMEndless>(GameRule::Free, scene);
        case GameMode::Match: return makeMatchManager(scene);
        case GameMode::Editor: return makeUnderRule<GMEditor>(GameRule::Editor, scene);
        case GameMode::Tutorial: return std::make_unique<GMHelp>(scene);
        case GameMode::Training: return makeUnderRule<GMTraining>(GameRule::Free, scene);
    }
    // Reached for a value outside the listed modes. gm is then null, and init() starts no game.
    return nullptr;
}

ExitMode exitModeOfGame() {
    if (Global::gMode == GameMode::Tutorial) return ExitMode::Previous;
    return Global::bOnlineMode ? ExitMode::OnlineGame : ExitMode::OfflineGame;
}

}  // namespace

GameScene::GameScene() = default;

GameScene::~GameScene() {
    // Destroyed by hand so that it goes while the screen's other members still exist; a manager
    // works on the screen through a pointer.
    manager_.reset();
    gm = nullptr;
    Toast::clear();
}

Scene* GameScene::createScene() {
    const int tag = random::integer(0, std::numeric_limits<int>::max());
    auto* screen = engine::create<GameScene>();
    if (!screen) return nullptr;
    Scene* scene = sceneWith(screen);
    // OnlineMatch::beat() compares the two tags, to ignore network results while another scene is
    // running.
    screen->setTag(tag);
    scene->setTag(tag);
    return scene;
}

bool GameScene::init() {
    if (!BaseScene::init()) return false;
    exitMode = exitModeOfGame();
    createGM();
    createUI();
    GameUI::getInstance()->init(this);
    initPosParams();
    updateLayout();
    bindCustomEvent();
    Global::bOnlineMode ? Callbacks::onGameSceneOnlineModeEnter() : Callbacks::onGameSceneAiModeEnter();
    if (gm) gm->newGame();
    return true;
}

void GameScene::createGM() {
    manager_ = makeManager(this);
    gm = manager_.get();
}

void GameScene::bindCustomEvent() {
    const Callback sendToLogin = [this] {
        OKMsgBox::show(
            this, "You haven't log on yet or your session has time out, please log on again.",
            [] { goToScene(TargetScene::MainMenu); }, true);
    };
    events().listen(this, GameEvents::kEnterBackground, [this] { enterBackground(); });
    events().listen(this, GameEvents::kEnterForeground, [this] { enterForeground(); });
    events().listen(this, GameEvents::kLogTimeout, sendToLogin);
    events().listen(this, GameEvents::kLoginFail, sendToLogin);
    events().listen(this, GameEvents::kSwitchHand, [this] { updateForceBarLayout(); });
}

void GameScene::enterBackground() {
    auto* match = dynamic_cast<OnlineMatch*>(gm);
    if (!match || !gm->bGameRunning) return;
    // Switched off first, because a heartbeat that still finds the network up would undo the drop
    // reported on the next line.
    match->enableNetCheck(false);
    match->connectFail(gm->localPlayer);
}

void GameScene::enterForeground() {
    auto* match = dynamic_cast<OnlineMatch*>(gm);
    if (!match) return;
    // Nothing reconnects here. Checks resume after 1 to 3 seconds, and the next heartbeat that
    // finds the network up calls connectSuccess().
    scheduleOnce("delayEnableNetworkCheck", random::between(1, 3), [match] { match->enableNetCheck(true); });
}
