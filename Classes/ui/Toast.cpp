/*
 * Shows short messages as nodes that run one action sequence and then remove themselves. Toasts
 * take the lowest free slot and so stack; a prompt counts those still running, and starts later
 * and stands lower by that number. The lists hold weak references, because the nodes belong to the
 * scene, and stale entries are dropped the next time something is added or counted. runAfterPrompt
 * turns the same prompt count into a wait, and clear cuts short what the lists hold. The banner is
 * in none of them, so clear leaves it alone.
 */
#include "Classes/ui/Toast.h"

#include <algorithm>

#include "Classes/platform/Tool.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/ShaderUtils.h"
#include "Classes/ui/ToastPanel.h"
#include "engine/render/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

std::vector<Toast::ToastInfo> Toast::toasts;

namespace {

constexpr int kZOrder = 22;
constexpr float kFontSize = 36;

constexpr float kToastLeft = 100;
constexpr Size kToastPadding{70, 35};
constexpr float kToastSlideSeconds = 0.3f;

constexpr float kPromptRowHeight = 60;
constexpr float kPromptGapSeconds = 0.5f;
constexpr float kParticleFlightSeconds = 0.8f;
constexpr float kParticleLingerSeconds = 0.4f;
constexpr float kWaitSeconds = 0.5f;
constexpr float kWaitSecondsPerPrompt = 0.6f;
/// Marks the actions of `runAfterPrompt` among the others of their node.
constexpr int kWaitTag = 0x70A57;

// What `clear` has to end besides toasts and prompts.
std::vector<Weak<Node>> flyingParticles;
std::vector<Weak<Node>> waitingNodes;

void dropGone(std::vector<Weak<Node>>& nodes) {
    // A node can be off the scene yet still alive, so a missing parent counts as gone too.
    std::erase_if(nodes, [](const Weak<Node>& node) { return !node.get() || !node.get()->parent(); });
}

int runningPromptCount() {
    dropGone(Toast::prompts);
    return static_cast<int>(Toast::prompts.size());
}

int takeFreeSlot(Node* panel) {
    // Toasts left in an earlier scene must not hold slots in this one. The panel must already have
    // its parent, as that is what is compared.
    std::erase_if(Toast::toasts, [&](const Toast::ToastInfo& toast) {
        return !toast.toastNode.get() || toast.toastNode.get()->parent() != panel->parent();
    });
    // With slots 0 and 2 taken this stops at 1, so a gap is filled before the stack grows.
    int slot = 0;
    while (std::ranges::count(Toast::toasts, slot, &Toast::ToastInfo::slotIndex) > 0) ++slot;
    Toast::toasts.push_back({panel, slot});
    return slot;
}

Label* createShadowedLabel(const std::string& text, std::uint8_t outlineAlpha) {
    Label* label = Tool::createLabel(text, Fonts::kRegular, kFontSize);
    label->setOutline(colors::kBlack.withAlpha(outlineAlpha), 1);
    label->setShadow(colors::kBlack.withAlpha(outlineAlpha / 2), {3, -3}, 2);
    return label;
}

const char* scoreSound(int promptsAhead) {
    // A prompt with two to four others still running gets the big sound; fewer or more give the
    // small one.
    return promptsAhead >= 2 && promptsAhead <= 4 ? "sound/BigScore.mp3" : "sound/SmallScore.mp3";
}

}  // namespace

void Toast::showToast(const std::string& text, Color colour, float seconds) {
    Scene* scene = director().runningScene();
    if (!scene) return;
    Label* label = createShadowedLabel(text, 128);
    label->setColor(colour);
    ImageView* panel = createToastPanel(label->size() + kToastPadding);
    label->setPosition(panel->size().center());
    panel->addChild(label);

    const float height = panel->size().height;
    const Vec2 belowScreen{kToastLeft, -height / 2};
    panel->setAnchor({0, 0.5f});
    panel->setPosition(belowScreen);
    scene->addChild(panel, kZOrder);

    const int slot = takeFreeSlot(panel);
    panel->setName("toast" + std::to_string(slot));
    const auto freeSlot = [panel] {
        std::erase_if(toasts, [&](const ToastInfo& toast) { return toast.toastNode.get() == panel; });
    };
    // With a height of 80, slot 0 rests at y 48 and slot 1 at 128. The slot is freed only after
    // the slide out, so no new toast takes the place of one still in view.
    panel->run(act::sequence(act::moveTo(kToastSlideSeconds, {kToastLeft, (slot + 0.6f) * height}),
                             act::wait(seconds), act::moveTo(kToastSlideSeconds, belowScreen),
                             act::call(freeSlot), act::removeSelf()));
}

void Toast::showPrompt(Node* node, Vec2 target, const std::string& text, bool red, Callback onEnd,
                       Callback onArrive) {
    // Counted before this prompt joins the list: the first gets 0, and a second stands 60 lower
    // and starts half a second later.
    const int ahead = runningPromptCount();
    const Vec2 place = node->size().at(0.7f, 0.618f) - Vec2(0, kPromptRowHeight * ahead);
    Label* label = Label::createBitmap(text, Fonts::kScore);
    if (red) label->setColor(colors::kRed);
    label->setPosition(place);
    label->setScale(0.3f);
    label->setVisible(false);
    node->addChild(label, kZOrder);
    prompts.emplace_back(label);

    const auto announce = [=, onArrive = std::move(onArrive)] {
        if (onArrive) makeParticle(node, place, target, red, onArrive);
        SoundManager::playEffect(scoreSound(ahead));
    };
    const auto leaveList = [label] {
        std::erase_if(prompts, [&](const Weak<Node>& prompt) { return prompt.get() == label; });
    };
    const Action floatAway =
        act::together(act::moveBy(1.2f, {0, 50}), act::sequence(act::wait(0.3f), act::fadeOut(0.9f)));
    // For a first prompt the particle leaves at once and arrives after 0.8 seconds, and onEnd runs
    // after 1.3. The prompt leaves the list after onEnd, so a prompt shown from within onEnd still
    // counts it and waits.
    label->run(act::sequence(act::wait(ahead * kPromptGapSeconds), act::show(), act::call(announce),
                             act::scaleTo(0.1f, red ? 1.0f : 1.5f), floatAway, act::call(std::move(onEnd)),
                             act::call(leaveList), act::hide(), act::wait(0.2f), act::removeSelf()));
}

void Toast::makeParticle(Node* node, Vec2 from, Vec2 to, bool red, Callback onArrive) {
    Particles* particles = Particles::create("particle/a.plist");
    ParticleSettings& settings = particles->settings();
    settings.free = true;
    if (red) settings.startColor = settings.endColor = {toColorF(colors::kRed), {0, 0.1f, 0.1f, 0.2f}};
    particles->setPosition(from);
    node->addChild(particles, kZOrder);
    particles->run(act::sequence(act::moveTo(kParticleFlightSeconds, to), act::call(std::move(onArrive)),
                                 act::wait(kParticleLingerSeconds), act::removeSelf()));
    // Trimmed here, so that the list does not grow with every finished flight.
    dropGone(flyingParticles);
    flyingParticles.emplace_back(particles);
    SoundManager::playEffect("sound/Particle.mp3");
}

void Toast::runAfterPrompt(Node* node, Callback function) {
    // A node counts as waiting while it runs a tagged action. The new node may have none yet, so
    // it is added after this sweep.
    std::erase_if(waitingNodes,
                  [](const Weak<Node>& other) { return !other.get() || !other.get()->hasAction(kWaitTag); });
    waitingNodes.emplace_back(node);
    // Two running prompts give 1.7 seconds, none gives 0.5. Prompts shown later do not lengthen
    // the wait.
    const float seconds = runningPromptCount() * kWaitSecondsPerPrompt + kWaitSeconds;
    node->run(act::sequence(act::wait(seconds), act::call(std::move(function))), kWaitTag);
}

void Toast::showBallTypeSelect(Node* node, bool solids) {
    constexpr float kSideMargin = 50;
    constexpr float kGap = 25;
    constexpr float kVerticalPadding = 50;

    Label* label =
        createShadowedLabel(LanguageUtils::getRcString(solids ? "strGameSolids" : "strGameStripes"), 192);
    Sprite* ball =
        Sprite::fromFile(solids ? "local/ball/kelto_ball_solids.png" : "local/ball/kelto_ball_stripes.png");
    ShaderUtils::setShaderBallThumb(ball);

    // Across there are 50, the label, 25, the ball and 50; the heights are added too. A label of
    // 200 by 40 and a ball of 60 by 60 make a panel of 385 by 150, with the ball centred at x 305.
    ImageView* panel =
        createToastPanel(label->size() + ball->size() + Size(2 * kSideMargin + kGap, kVerticalPadding));
    const float middle = panel->size().height / 2;
    label->setPosition({kSideMargin + label->size().width / 2, middle});
    ball->setPosition({kSideMargin + label->size().width + kGap + ball->size().width / 2, middle});
    panel->addChild(label);
    panel->addChild(ball);
    panel->setPosition(node->size().center());
    panel->setOpacity(0);
    node->addChild(panel, kZOrder);
    panel->run(act::sequence(act::fadeIn(0.3f), act::wait(1.5f), act::fadeOut(0.6f), act::removeSelf()));
}

void Toast::clear() {
    const auto remove = [](const Weak<Node>& weak) {
        if (Node* node = weak.get()) node->removeFromParent();
    };
    // Each list is emptied before its nodes are removed, so nothing that happens on removal can
    // disturb the loop.
    std::ranges::for_each(std::exchange(prompts, {}), remove);
    std::ranges::for_each(std::exchange(flyingParticles, {}), remove);
    std::ranges::for_each(std::exchange(toasts, {}), remove, &ToastInfo::toastNode);
    for (const Weak<Node>& waiting : std::exchange(waitingNodes, {})) {
        // These nodes belong to the callers, so only their tagged wait is stopped.
        if (Node* node = waiting.get()) node->stopActions(kWaitTag);
    }
}
