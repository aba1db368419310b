/*
 * Runs a list of loading steps and replaces the screen by its target once their tests pass.
 * `onEnter` starts the steps, and each texture event leads to `finished`, which adds the
 * decorations whose frames have arrived and then shows the tip of a pending step or leaves. The
 * flags and the bar's pointer keep repeated calls from adding a decoration or leaving twice.
 */
#include "Classes/scenes/LoadingScene.h"

#include <algorithm>

#include "Classes/platform/Tool.h"
#include "Classes/rules/GameScene.h"
#include "Classes/scenes/LevelScene.h"
#include "Classes/scenes/LoadTexture.h"
#include "Classes/scenes/MainScene.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/ShaderUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/EventHub.h"
#include "engine/render/FrameCache.h"
#include "engine/render/ProgressSprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr const char* kBackgroundFrame = "kelto_main_back0.png";
constexpr const char* kTitleFrame = "kelto_main_title.png";
constexpr const char* kBarFrame = "kelto_main_progress_fg.png";
constexpr const char* kDelayKey = "DelayShowMainScene";
constexpr int kDecorationZ = -99;
constexpr int kOverlayZ = -98;
constexpr float kWaitingPercent = 90;
constexpr float kFinalRunSeconds = 0.3f;
constexpr float kFailureToastSeconds = 0.2f;

// Both kinds of game share one scene, and a target not listed here leads to the main menu.
Scene* createTarget(TargetScene target) {
    switch (target) {
        case TargetScene::LevelSelect: return LevelScene::createScene();
        case TargetScene::Game:
        case TargetScene::OnlineGame: return GameScene::createScene();
        default: return MainScene::createScene();
    }
}

}  // namespace

Scene* LoadingScene::createScene(TargetScene target) {
    auto* screen = engine::create<LoadingScene>();
    // Must be set before the screen is entered, when the texture step reads it.
    if (screen) screen->setTargetScene(target);
    return sceneWith(screen);
}

bool LoadingScene::init() {
    if (!BaseScene::init()) return false;
    exitMode = ExitMode::None;
    // Only registered here. The step starts in `onEnter`, so the target can still be set in
    // between.
    steps_.push_back({[this] { loadTexture(); }, LoadTexture::isAllTextureLoaded,
                      LanguageUtils::getRcString("strLoadingTexture")});
    return true;
}

void LoadingScene::onEnter() {
    BaseScene::onEnter();
    // Taken before the steps start, because the minimum delay and the logged loading time are
    // measured from it.
    startSeconds_ = clock::monotonicSeconds();
    for (const LoadInfo& step : steps_) notify(step.action);
    // Steps that are done already may send no event, so one look is taken without waiting for any.
    finished();
}

bool LoadingScene::finished() {
    createBackground();
    addTitle();
    addLoading();
    const bool done = pred();
    if (done) loadScene();
    return done;
}

bool LoadingScene::pred() {
    // An empty test is checked for first, since calling an empty `std::function` throws.
    const auto pending =
        std::ranges::find_if(steps_, [](const LoadInfo& step) { return step.isDone && !step.isDone(); });
    if (pending == steps_.end()) return true;
    getTips()->setText(pending->tip);
    return false;
}

void LoadingScene::loadScene() {
    // The first call gets through. Later ones, such as those from texture events during the bar's
    // final run, end here.
    if (std::exchange(leaving_, true)) return;
    // Without a bar there is nothing to run to its end, so the screen changes at once.
    if (!bar_) return enterScene();
    // The slow run towards 90 percent may still be going and would disturb the final one.
    bar_->stopAllActions();
    bar_->run(act::sequence(progressTo(kFinalRunSeconds, 100), act::call([this] { enterScene(); })));
}

void LoadingScene::enterScene() {
    if (Scene* next = createTarget(target_)) director().replaceScene(next);
}

void LoadingScene::createBackground() {
    if (backgroundAdded_ || !showBackground_ || !frames().find(kBackgroundFrame)) return;
    backgroundAdded_ = true;
    BaseScene::createBackground();
}

void LoadingScene::addTitle() {
    if (titleAdded_ || !showTitle_ || !frames().find(kTitleFrame)) return;
    titleAdded_ = true;
    Sprite* title = Sprite::fromFrame(kTitleFrame);
    title->setPosition(_vsize.at(0.5f, 0.77f));
    addChild(title, kDecorationZ);
}

void LoadingScene::addLoading() {
    if (bar_ || !showBar_ || !frames().find(kBarFrame)) return;
    const Vec2 centre = _vsize.at(0.5f, 0.18f);
    Sprite* track = Sprite::fromFrame("kelto_main_progress_bg.png");
    track->setPosition(centre);
    addChild(track, kDecorationZ);

    bar_ = ProgressSprite::create(kBarFrame, ImageSource::Frame, ProgressSprite::Shape::LeftToRight);
    bar_->setName("progress");
    bar_->setPosition(centre);
    // The bar follows time and not the real progress. It stops at 90 percent, and the rest is kept
    // for the moment of leaving.
    bar_->run(progressTo(progressDuration_, kWaitingPercent));
    addChild(bar_, kDecorationZ);

    Sprite* light = Sprite::fromFrame(kBarFrame);
    light->setPosition(centre);
    light->setFill(0);
    ShaderUtils::setShaderLight(light, "local/effect/kelto_light1.png", 1, {6, 0}, {1, 1, 1, 0.8f});
    // The light is a second copy of the bar, cut to the same length: 45 percent gives a fill of
    // 0.45.
    light->schedule("light_animation", {}, [this, light](float) { light->setFill(bar_->percent() / 100); });
    addChild(light, kOverlayZ);
}

Label* LoadingScene::getTips() {
    // Found again by its name, so a new tip replaces the text of the one label.
    if (auto* found = findChild<Label>("tips")) return found;
    Label* tips = Tool::createLabel("", Fonts::kRegular, 26);
    tips->setName("tips");
    tips->setOpacity(128);
    tips->setAnchor({1, 0});
    // Anchored at its lower right corner, so that a longer tip grows to the left and stays on the
    // screen's edge.
    tips->setPosition({_vsize.width - 5, 5});
    addChild(tips, kOverlayZ);
    return tips;
}

void LoadingScene::loadTexture() {
    // Listens before the switch starts, because removals are announced from within `loadTexture`.
    events().listen(this, GameEvents::kTextureLoaded, [this](const CustomEvent& event) {
        onTextureLoaded(*event.get<const LoadTextureInfo*>());
    });
    LoadTexture::loadTexture(target_);
}

void LoadingScene::onTextureLoaded(const LoadTextureInfo& row) {
    // A failure is told to the player but does not stop the loading, as the row counts as done.
    if (!LoadTexture::isTextureOK(row, target_)) {
        Tool::showToast("Texture " + row.mainFile() + " load/unload failed!", kFailureToastSeconds);
    }
    // Several events can find all rows done, because a row that loads at once is done before its
    // event goes out. The flag keeps the log to one line.
    if (LoadTexture::isAllTextureLoaded() && !std::exchange(texturesLogged_, true)) {
        log("All texture loaded. {:f} seconds elapsed.", clock::monotonicSeconds() - startSeconds_);
    }
    finished();
}

void LoadingScene::doDelayTime() {
    minimumTimePassed_ = false;
    // By the clock and not in ticks, which stand still while the other steps stall the main thread.
    schedule(kDelayKey, {}, [this](float) {
        // Checked on each tick until `delay_` seconds have passed since the screen was entered,
        // then the check removes itself.
        if (clock::monotonicSeconds() - startSeconds_ < delay_) return;
        unschedule(kDelayKey);
        minimumTimePassed_ = true;
        finished();
    });
}
