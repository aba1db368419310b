/*
 * Walks node trees, steps values over time on a node's schedule, and finds or builds the frames
 * and textures that screens draw. Button sounds and opacity are both applied through visitNode. A
 * stepped run lives in a timer under a key made from its name, which is how a later start or stop
 * finds it. Animations and web pictures are looked up in the engine's shared caches first and
 * built or downloaded only when absent.
 */
#include "Classes/ui/UiUtils.h"

#include <fmt/printf.h>

#include <algorithm>

#include "Classes/platform/Countries.h"
#include "Classes/platform/Tool.h"
#include "Classes/state/Global.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/WebPicture.h"
#include "engine/core/Clock.h"
#include "engine/render/Animation.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

constexpr int kSnookerColourCount = 7;

// The flag sheet: country 0 is the first cell of the bottom row.
constexpr int kFlagColumns = 17;
constexpr int kFlagRows = 15;
constexpr float kFlagCell = 120;
// The margin on each side of a flag within its cell: 14 + 92 + 14 = 120.
constexpr float kFlagInset = 14;
constexpr Size kFlagSize{92, 92};

// The prefix keeps these runs apart from other timers scheduled on the same node.
std::string customActionKey(std::string_view name) {
    return "custom_action_" + std::string(name);
}

}  // namespace

void UiUtils::addEffectToBtn(Node* node) {
    visitNode(node, [](Node* each) {
        auto* button = dynamic_cast<Button*>(each);
        if (!button) return;
        button->onTouch = [](TouchPhase phase) {
            if (phase == TouchPhase::Ended) SoundManager::playEffect("sound/btn.mp3");
        };
    });
}

void UiUtils::setUsable(Button* button, bool usable) {
    button->setEnabled(usable);
    button->setBright(usable);
}

void UiUtils::visitNode(Node* node, const std::function<void(Node*)>& visit) {
    // An empty `visit` has to be caught here: the lambda around it is never empty, so the check in
    // the other overload would let it through.
    if (visit)
        visitNode(
            node, [&](Node* each, int) { visit(each); }, 0);
}

void UiUtils::visitNode(Node* node, const std::function<void(Node*, int)>& visit, int depth) {
    if (!node || !visit) return;
    visit(node, depth);
    // Loops over a copy, so a visit that adds or removes children of this node does not disturb
    // the loop.
    for (Node* child : std::vector(node->children())) visitNode(child, visit, depth + 1);
}

void UiUtils::cascadeOpacity(Node* node) {
    visitNode(node, [](Node* each) { each->setCascadeOpacity(true); });
}

bool UiUtils::isVisible(const Node* node) {
    return node->isVisibleInTree();
}

void UiUtils::runCustomAction(Node* node, std::string_view name, std::function<void(float)> onStep,
                              Callback onDone, float from, float to, float duration, float interval) {
    const float stepSeconds = std::max(interval, kTickSeconds);
    // Rounds down, so 1 second at 0.3 makes 3 steps. At least one step remains, so a duration of 0
    // still reports `to` and finishes.
    const int steps = std::max(1, static_cast<int>(duration / stepSeconds));
    const std::string key = customActionKey(name);
    auto step = [=, onStep = std::move(onStep), onDone = std::move(onDone), done = 0](float) mutable {
        // From 0 to 100 in 4 steps this reports 25, 50 and 75. The fourth step falls through and
        // passes `to` itself, free of rounding.
        if (++done < steps) return notify(onStep, from + (to - from) * done / steps);
        // First, so that the callbacks may start the next run of this name.
        node->unschedule(key);
        notify(onStep, to);
        notify(onDone);
    };
    node->schedule(key, {.interval = stepSeconds}, std::move(step));
}

void UiUtils::stopCustomAction(Node* node, std::string_view name) {
    node->unschedule(customActionKey(name));
}

Action UiUtils::getOrCreateAnimation(const std::string& name, const char* format, int first, int last,
                                     float duration) {
    // The name alone is the key: format, range and duration count only until an animation is
    // stored under it.
    if (Animation* cached = animations().find(name)) return animate(cached);
    const auto frameOf = [&](int number) { return frames().find(fmt::sprintf(format, number)); };
    // Skips missing numbers at the start: with `first` 0 and frames 1 to 8 it settles on 1. `last`
    // bounds this search, and the frames are then collected up to the next gap.
    int number = first;
    while (!frameOf(number) && number <= last) ++number;

    auto* animation = make<Animation>();
    while (SpriteFrame* frame = frameOf(number++)) animation->frames.emplace_back(frame);
    // Nothing is stored in this case, so a later call can succeed once the frames are loaded.
    if (animation->frames.empty()) return {};
    animation->secondsPerFrame = duration / static_cast<float>(animation->frames.size());
    animation->restoresFrame = true;
    animations().add(name, animation);
    return animate(animation);
}

std::string UiUtils::iToStrWithComma(int value) {
    return ::iToStrWithComma(value);
}

std::string UiUtils::getBallTextureName(int number) {
    // Under snooker only 1 to 7 have pictures of their own kind; other numbers use the pool set.
    // The zero in the name is literal, not padding: 7 gives "07" and 10 gives "010".
    const bool snooker = Global::gRule == GameRule::Snooker && number >= 1 && number <= kSnookerColourCount;
    return fmt::format("local/ball/kelto_ball_{}_0{}.png", snooker ? "snk" : "pool", number);
}

SpriteFrame* UiUtils::getSpriteFrameFromCountryId(int id) {
    if (id < 0 || id >= kCountryIdCount) id = kDefaultCountryId;
    Texture* sheet = textures().load("local/kelto_country0.png");
    if (!sheet) return nullptr;
    const int row = id / kFlagColumns;
    // Rows are counted from the top of the sheet, hence the flip. Id 20 is row 1, column 3, so its
    // cell is (3, 13) and its flag starts at (374, 1574).
    const Vec2 cell(id % kFlagColumns, kFlagRows - 1 - row);
    return make<SpriteFrame>(sheet, Rect(cell * kFlagCell + Vec2(kFlagInset, kFlagInset), kFlagSize));
}

std::string UiUtils::getImageFileNameFromUrl(const std::string& url) {
    return WebPicture::fileName(url, ".png");
}

void UiUtils::getTextureFromUrl(const std::string& url, std::function<void(int, Texture*)> callback) {
    const std::string name = getImageFileNameFromUrl(url);
    if (!WebPicture::isFetchable(url) || name.empty()) return;
    const std::string path = WebPicture::cachePath(name);
    // A cached texture is answered before this function returns, a downloaded one later, so
    // callers must cope with both.
    if (Texture* cached = textures().find(path)) return notify(callback, WebPicture::kSuccess, cached);
    WebPicture::download(url, path, [callback = std::move(callback)](int, Texture* texture) {
        // The code is derived from the texture, because a download reports success even when the
        // file could not be decoded. A call-off also becomes a plain failure here.
        notify(callback, texture ? WebPicture::kSuccess : WebPicture::kFailure, texture);
    });
}
