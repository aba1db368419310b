/*
 * Sets up the challenge mode and builds the level selection: two corner buttons and a paged list
 * with as many pages as the level table needs. When another page is centred, the list's callback
 * enables that page and disables the others. The opening position takes two steps, a jump to the
 * first page while building and then a scheduled scroll to the wanted level.
 */
#include "Classes/scenes/LevelScene.h"

#include <algorithm>

#include "Classes/platform/Callbacks.h"
#include "Classes/rules/LevelInfo.h"
#include "Classes/scenes/LevelPage.h"
#include "Classes/scenes/MyListView.h"
#include "Classes/scenes/MyPageViewIndicator.h"
#include "Classes/state/Global.h"
#include "Classes/ui/MsgBox.h"

using namespace engine;

namespace {

/// From a top corner of the screen to the centre of its button.
constexpr Vec2 kButtonInset{54, 40};
constexpr float kButtonSlideSeconds = 0.3f;
constexpr float kPagePitch = 980;
constexpr float kPageDragThreshold = 50;
constexpr float kIndicatorY = 30;

// The cast holds because `initPagesParent` puts nothing but level pages into the list.
LevelPage* pageAt(const MyListView& pages, int index) {
    return static_cast<LevelPage*>(pages.getItem(index));
}

}  // namespace

Scene* LevelScene::createScene() {
    return sceneWith(engine::create<LevelScene>());
}

bool LevelScene::init() {
    if (!BaseScene::init()) return false;
    exitMode = ExitMode::Previous;
    // A level button sets just the current level before it goes to the game, so the mode, the rule
    // and the computer's strength must be in place by then.
    Global::gMode = GameMode::Levels;
    Global::setGameRule(GameRule::Levels);
    Global::aiLevel = AILevel::Hard;
    addCornerButtons();
    initPagesParent();
    return true;
}

void LevelScene::createBackground() {
    createBackground("local/kelto_main_back0.png");
}

void LevelScene::switchToPrevScene() {
    // Forgets the level asked for, so that the next visit opens on the highest one reached.
    _autoJumpToLevel = -1;
    goToScene(TargetScene::MainMenu);
}

void LevelScene::addCornerButtons() {
    const auto addButton = [this](const char* name, const char* image, float x, ActionType slide,
                                  Callback onClick) {
        getOrCreateBtn(this, name, std::move(onClick), {x, _vsize.height - kButtonInset.y}, slide,
                       kButtonSlideSeconds, image, {}, false, false, true);
    };
    addButton("btnReturn", "kelto_btn_return0.png", kButtonInset.x, ActionType::LEFT_IN_LEFT_OUT, [this] {
        Callbacks::onLevelSceneBtnReturnClick();
        exit();
    });
    addButton("btnConfig", "kelto_btn_config0.png", _vsize.width - kButtonInset.x,
              ActionType::RIGHT_IN_RIGHT_OUT, [this] {
                  Callbacks::onLevelSceneBtnSettingClick();
                  getConfigMsgBox()->open();
              });
}

void LevelScene::initPagesParent() {
    pages = engine::create<MyListView>();
    pages->setCascadeOpacity(true);
    pages->clickThreshold = kPageDragThreshold;
    pages->itemWidth = kPagePitch;
    pages->setAnchor({0.5f, 0.5f});
    pages->setSize(_vsize);
    pages->setPosition(_vsize.center());
    pages->indicator->setPosition({_vsize.width / 2, kIndicatorY});
    addChild(pages, -1);

    // A last page that is not full counts too: 57 levels make six pages, and so do 60.
    for (unsigned index = 0; index * LevelPage::kLevelsPerPage < Global::levels.size(); ++index) {
        auto* page = engine::create<LevelPage>();
        page->setPageIndex(index);
        pages->pushBackItem(page);
    }
    // Set once the pages exist and ahead of the first jump, so that a change of page made by the
    // jump is not missed.
    pages->indexChangedCallback = [this](int centred) {
        for (int i = 0; i < std::ssize(pages->items); ++i) pageAt(*pages, i)->setEnabled(i == centred);
    };
    pages->jumpToIndex(0);
    pages->scheduleOnce("DelayToSwitchPage", 0, [this] { scrollToOpeningLevel(); });
}

void LevelScene::scrollToOpeningLevel() {
    // `std::ssize` is signed, so the comparison with a negative index holds. A level beyond the
    // table is treated as not asked for.
    const bool asked = _autoJumpToLevel >= 0 && _autoJumpToLevel < std::ssize(Global::levels);
    const auto level = static_cast<unsigned>(asked ? _autoJumpToLevel : Global::levelSaveData.maxLevel);
    // The highest level may lie past the last page: with 60 levels, 60 / 10 = 6 is held to page 5.
    const auto page =
        static_cast<int>(std::min<std::size_t>(level / LevelPage::kLevelsPerPage, pages->items.size() - 1));
    pages->scrollToIndex(page);
    pageAt(*pages, page)->scrollToLevelIndex(level);
}
