/*
 * Starts the game in timed stages and handles its trips to the background and back. Launching sets
 * up the view and queues the stages, which prepare assets, host and shared state before the first
 * loading scene appears. Going to the background suspends the director, saves the data, tells the
 * listeners and pauses the music; coming back resumes the director before the listeners and the
 * music.
 */
#include "Classes/scenes/AppDelegate.h"

#include <algorithm>
#include <charconv>

#include "Classes/platform/Tool.h"
#include "Classes/scenes/FirstLoadingScene.h"
#include "Classes/state/AsyncUtils.h"
#include "Classes/state/Deployment.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/ShaderUtils.h"
#include "engine/app/Display.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr Size kDesignSize{1280, 720};
constexpr float kWindowZoom = 1.3f;
constexpr int kSecondsBetweenAdverts = 30;

/// Four parts of eight hexadecimal digits; one that is missing or malformed is 0.
std::array<std::uint32_t, 4> parseTextureKey(std::string_view digits) {
    constexpr std::size_t kDigitsPerPart = 8;
    std::array<std::uint32_t, 4> key{};
    for (std::uint32_t& part : key) {
        // The cap keeps a short string in range: 12 digits are split into 8, 4, 0 and 0. For an
        // empty piece from_chars leaves the part at its initial 0.
        const std::size_t length = std::min(kDigitsPerPart, digits.size());
        std::from_chars(digits.data(), digits.data() + length, part, 16);
        digits.remove_prefix(length);
    }
    return key;
}

void prepareAssets() {
    Image::setCompressedTextureSettings(
        {.premultiplied = true, .key = parseTextureKey(deployment().textureKey)});
    files().addSearchPath("res");
}

void prepareHost() {
    Tool::init(false, "", 0, "", false, "", kSecondsBetweenAdverts, true, "");
}

void prepareState() {
    Global::bDirectorInited = true;
    LanguageUtils::checkLanguage();
    ShaderUtils::loadAllProgram();
    // Seeding from the wall clock gives different runs different random sequences.
    random::seed(static_cast<std::uint32_t>(clock::wallSeconds()));
}

void showFirstScreen() {
    director().replaceScene(FirstLoadingScene::createScene());
}

// One step of the start. The delays count from launch, not from the previous stage, because
// onLaunch queues the whole table in one go: the last stage is due after 0.08 seconds, not after
// the sum of 0.20.
struct Stage {
    const char* key;
    float delay;
    void (*run)();
};

// The delays must keep rising in this order. The loading scene looks up translated tips while it
// is being created, so the language has to be settled before showFirstScreen runs.
constexpr Stage kStages[] = {
    {"app_init_1", 0.02f, prepareAssets},
    {"app_init_2", 0.04f, prepareHost},
    {"app_init_3", 0.06f, prepareState},
    {"app_init_4", 0.08f, showFirstScreen},
};

}  // namespace

ContextAttributes AppDelegate::contextAttributes() const {
    return {.redBits = 8, .greenBits = 8, .blueBits = 8, .alphaBits = 8, .depthBits = 24, .stencilBits = 8};
}

bool AppDelegate::onLaunch() {
    // A view is opened only if there is none yet. If that fails, launch ends before a stage is
    // queued.
    if (!display().hasView() && !display().openView({"Voroziz V4.1", kDesignSize, kWindowZoom})) return false;
    display().setDesignSize(kDesignSize, DesignFit::FixedWidth);
    display().setStatsVisible(false);
    display().setFrameInterval(kTickSeconds);
    for (const Stage& stage : kStages) AsyncUtils::call(stage.key, stage.delay, stage.run);
    return true;
}

void AppDelegate::onEnterBackground() {
    director().suspend();
    // Saved here because a mobile system may end a background process without further notice.
    Global::saveData();
    events().emit(GameEvents::kEnterBackground);
    audio().pauseMusic();
}

void AppDelegate::onEnterForeground() {
    director().resume();
    events().emit(GameEvents::kEnterForeground);
    SoundManager::resumeBackgroundMusic();
}
