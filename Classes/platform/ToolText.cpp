/*
 * Shows toasts and holds small helpers for text, levels and random numbers. A toast request is
 * first held back if a dialog occupies the screen, and is later run again from its start.
 * Otherwise `addToast` takes the lowest free slot, builds the panel and lets an action sequence
 * remove it. Ordinary toasts hang on the running scene, lasting ones on the director's notices
 * node. The random functions share one seed, so each draw moves the sequence on for every caller.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "Classes/platform/Tool.h"
#include "Classes/ui/BaseScene.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/ToastPanel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

namespace {

constexpr int kToastZ = 65535;
constexpr float kToastFontSize = 36;
/// A toast's text is shrunk to the width of the screen, but no text is made to need a smaller type than this.
constexpr float kSmallestToastFontSize = 20;
constexpr Size kToastPadding{100, 50};
constexpr float kToastFadeSeconds = 0.3f;

std::uint32_t randomSeed = 1;

/// The toasts are children of these names, so a slot is free as soon as its toast is gone.
std::string toastName(int slot) {
    return "toast_" + std::to_string(slot);
}

bool isSlotTaken(int slot) {
    const Scene* scene = director().runningScene();
    return (scene && scene->findChild(toastName(slot))) || director().notices()->findChild(toastName(slot));
}

/// A toast lies over the middle of the screen, so it waits while a dialog that must be read first is open,
/// and comes in full once that one has closed.
bool waitsForFirstDialog(Callback show) {
    // True means that `show` has been handed over and the caller must stop. False leaves the
    // caller to show the toast itself.
    BaseScene* screen = BaseScene::current();
    if (!screen || !screen->isHeldByFirstDialog()) return false;
    screen->afterFirstDialogs(std::move(show));
    return true;
}

/// The toasts of the screen and the lasting ones above it share the slots.
void addToast(Node& layer, const std::string& text, float seconds) {
    int slot = 0;
    while (isSlotTaken(slot)) ++slot;

    const Size screen = director().visibleSize();
    Label* label = Tool::createLabel(text, Fonts::kRegular, kToastFontSize);
    label->setTextColor({225, 225, 225});
    label->setOutline({128, 128, 128, 128}, 1);
    // The width limit has to be set before the size is read below, or the panel would be cut for
    // the unshrunk text.
    label->setFitWidth(screen.width - kToastPadding.width);
    ImageView* panel = createToastPanel(label->size() + kToastPadding);
    label->setPosition(panel->size().center());
    panel->addChild(label);

    panel->setName(toastName(slot));
    // Slot 0 is the centre and slot 2 lies two panel heights above it. The step is this panel's
    // own height, so an even stack relies on toasts of equal height.
    panel->setPosition(screen.center() + Vec2(0, slot * panel->size().height));
    panel->setOpacity(0);
    layer.addChild(panel, kToastZ);
    panel->run(act::sequence(act::fadeIn(kToastFadeSeconds), act::wait(seconds),
                             act::fadeOut(kToastFadeSeconds), act::removeSelf()));
}

struct Character {
    std::size_t bytes = 1;
    int width = 1;
};

// Reads the length of a UTF-8 character from its first byte. Shifting out the top two bits leaves
// one leading 1 for each byte beyond the second: 0xE4 becomes 0x90, which has one, so the
// character takes 3 bytes. Characters beyond ASCII count as two columns wide.
Character characterStartingWith(unsigned char lead) {
    constexpr int kMostExtraBytes = 4;
    if (lead < 0x80) return {};
    const int extraBytes = std::countl_one(static_cast<unsigned char>(lead << 2));
    // A byte such as 0xFF, with too many leading ones, is stepped over alone and adds no width.
    if (extraBytes > kMostExtraBytes) return {.bytes = 1, .width = 0};
    return {.bytes = 2 + static_cast<std::size_t>(extraBytes), .width = 2};
}

}  // namespace

void Tool::showToast(const std::string& text, float seconds) {
    if (waitsForFirstDialog([=] { showToast(text, seconds); })) return;
    Scene* scene = director().runningScene();
    // Without a running scene the toast is dropped, not kept for later.
    if (scene && scene->isRunning()) addToast(*scene, text, seconds);
}

void Tool::showLastingToast(const std::string& text, float seconds) {
    if (waitsForFirstDialog([=] { showLastingToast(text, seconds); })) return;
    addToast(*director().notices(), text, seconds);
}

// Measures at the smallest allowed type, with the same outline and side padding as a real toast,
// so false means that the text would have to shrink further.
bool Tool::toastFits(const std::string& text) {
    const Ptr<Label> measure = Tool::createLabel(text, Fonts::kRegular, kSmallestToastFontSize);
    measure->setOutline({128, 128, 128, 128}, 1);
    return measure->size().width <= director().visibleSize().width - kToastPadding.width;
}

Label* Tool::createLabel(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions, HAlign hAlignment, VAlign vAlignment) {
    return Label::create(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

// Cuts only between characters. With a width of 4, "ab" and two Chinese characters reach 1, 2, 4
// and 6, so the last one is replaced by "...". The dots are not counted in the width.
std::string Tool::subStringUtf8(const std::string& text, int width) {
    int used = 0;
    for (std::size_t start = 0; start < text.size();) {
        const Character character = characterStartingWith(static_cast<unsigned char>(text[start]));
        used += character.width;
        if (used > width) return text.substr(0, start) + "...";
        start += character.bytes;
    }
    return text;
}

// The level is the number of decimal digits: 9 gives 1, 10 gives 2 and 250 gives 3. Zero and
// negative values stop at level 1 and never reach the logarithm.
int Tool::exp2Level(int experience) {
    return experience < 10 ? 1 : static_cast<int>(std::log10(static_cast<float>(experience))) + 1;
}

void Tool::MySrand(int seed) {
    randomSeed = static_cast<std::uint32_t>(seed);
}

// Both ends can come up, and `high` must not be below `low`. The 64-bit sum keeps a wide range
// from overflowing. A draw is at most 32767, so no result lies further than that above `low`.
int Tool::MyRand(int low, int high) {
    return static_cast<int>(low + my_rand() % (std::int64_t{high} - low + 1));
}

std::string Tool::getSharedId() {
    return "0000000000000000";
}

std::string iToStrWithComma(int value) {
    std::string text = std::to_string(value);
    // The minus sign is no digit: "-123" must not become "-,123".
    const int firstDigit = value < 0 ? 1 : 0;
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, ",");
    return text;
}

std::string& replace_all_distinct(std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` is found at every position, so the loop would never end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The unsigned seed wraps at 32 bits, and bits 16 to 30 are the result, 0 to 32767. Seed 1 becomes
// 2745024, which gives 41.
int my_rand() {
    randomSeed = randomSeed * 214013 + 2531011;
    return static_cast<int>((randomSeed >> 16) & 0x7FFF);
}
