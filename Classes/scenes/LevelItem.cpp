/*
 * Fills a level's button from the saved progress and turns a tap on it into the start of that
 * level. The state and the stars are read when the index is set, so progress made later shows
 * after another such call. During a touch, `touching_` holds until the finger lifts or the touch
 * is cancelled, while `pressed_` is dropped as soon as the finger strays. A touch that is still
 * pressed at its end starts the level.
 */
#include "Classes/scenes/LevelItem.h"

#include <fmt/core.h>

#include "Classes/platform/Callbacks.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/BaseScene.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr float kPressedScale = 1.05f;
constexpr float kPressSeconds = 0.2f;
/// A touch that strays this far is a drag of the lists.
constexpr float kTapRadius = 5;

struct StateLook {
    const char* back;
    const char* title;
    Color numberColor;
};

constexpr StateLook kCompleted{"kelto_level_btn_back.png", "COMPLETED", {0, 255, 120}};
constexpr StateLook kCurrent{"kelto_level_btn_back_current.png", "CURRENT", {255, 91, 106}};
constexpr StateLook kLocked{"kelto_level_btn_back_lock.png", "", {246, 246, 246}};

// Walks up from the node itself and gives the nearest list around it, or null when there is none.
const ListView* enclosingList(const Node* node) {
    for (; node; node = node->parent()) {
        if (const auto* list = dynamic_cast<const ListView*>(node)) return list;
    }
    return nullptr;
}

}  // namespace

bool LevelItem::init() {
    if (!Node::init()) return false;
    rootNode = loadLayoutOrBlank("csb/LevelItem.csb");
    setSize(rootNode->size());
    // Anchored at its middle, so that the press effect grows the button evenly to all sides.
    rootNode->setAnchor({0.5f, 0.5f});
    rootNode->setPosition(size().center());
    addChild(rootNode);
    UiUtils::cascadeOpacity(this);
    addTouchEvent();
    return true;
}

void LevelItem::setLevelIndex(unsigned index) {
    const auto highest = static_cast<unsigned>(Global::levelSaveData.maxLevel);
    levelIndex = index;
    unlocked = index <= highest;
    setName(fmt::format("level{}", index + 1));

    // With a highest level of 4, index 3 looks completed, 4 current and 5 locked.
    const StateLook& look = !unlocked ? kLocked : index == highest ? kCurrent : kCompleted;
    rootNode->child<Sprite>("back")->setImage(look.back, ImageSource::Frame);
    LanguageUtils::setLblString(rootNode, "lbl_title", look.title);
    auto* number = rootNode->child<Text>("lbl_lvl");
    number->setText(std::to_string(index + 1));
    number->setTextColor(look.numberColor);

    // A level with 2 earned stars lights star1 and star2 and greys the others. A star that the
    // layout lacks is skipped.
    for (int k = 1; k <= LevelSaveData::kMaxStars; ++k) {
        auto* star = rootNode->findChild<Sprite>(fmt::format("star{}", k));
        if (!star) continue;
        const bool earned = k <= Global::levelSaveData.stars[index];
        star->setImage(earned ? "kelto_level_little_star_normal.png" : "kelto_level_little_star_gray.png",
                       ImageSource::Frame);
    }
}

void LevelItem::addTouchEvent() {
    TouchListener* listener = events().listenToTouches(this);
    listener->onBegan = [this](const Touch& touch) { return beginTouch(touch); };
    listener->onMoved = [this](const Touch& touch) {
        // Straying is final: nothing presses the button again before the next touch begins, so
        // sliding back does not start the level.
        if (pressed_ && touch.location.distanceTo(touch.start) >= kTapRadius) setPressed(false);
    };
    listener->onEnded = [this](const Touch&) {
        // Comes before `endTouch`, which clears `pressed_`.
        if (pressed_) startLevel();
        endTouch();
    };
    listener->onCancelled = [this](const Touch&) { endTouch(); };
}

bool LevelItem::beginTouch(const Touch& touch) {
    // While one finger holds the button, `touching_` turns a second one away.
    if (!unlocked || !enabled || touching_ || !containsWorldPoint(touch.location)) return false;
    // A row that has scrolled out of its list is still there, only cut off.
    const ListView* list = enclosingList(this);
    if (list && !list->containsWorldPoint(touch.location)) return false;
    touching_ = true;
    setPressed(true);
    return true;
}

void LevelItem::endTouch() {
    touching_ = false;
    setPressed(false);
}

void LevelItem::setPressed(bool pressed) {
    pressed_ = pressed;
    // A scaling still under way would otherwise work against the new one.
    rootNode->stopAllActions();
    rootNode->run(act::scaleTo(kPressSeconds, pressed ? kPressedScale : 1));
}

void LevelItem::startLevel() const {
    SoundManager::playEffect("sound/btn.mp3");
    // The callback gets the number that the player sees, the save keeps the index: index 4 is
    // reported as 5.
    Callbacks::onLevelSceneBtnLevelClick(static_cast<int>(levelIndex) + 1);
    Global::levelSaveData.currentLevel = static_cast<int>(levelIndex);
    BaseScene::goToScene(TargetScene::Game);
}
