/*
 * Builds one page of the level selection. The headings and empty rows are there at once, and a
 * scheduled call then puts one button at a time into its row. `items` grows in row order, so its
 * size is also the next row to fill.
 */
#include "Classes/scenes/LevelPage.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "Classes/rules/LevelInfo.h"
#include "Classes/scenes/LevelItem.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/UiUtils.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ListView.h"

using namespace engine;

namespace {

constexpr std::array kTierTitles{"Bronze", "Silver", "Gold", "Platinum", "Diamond", "Challenger"};
constexpr Size kRowSize{702, 95};
constexpr Vec2 kMiddle{0.5f, 0.5f};

}  // namespace

bool LevelPage::init() {
    if (!Node::init()) return false;
    setAnchor(kMiddle);
    rootNode = loadLayoutOrBlank("csb/LevelPage.csb");
    addChild(rootNode);
    setSize(rootNode->size());
    list_ = rootNode->child<ListView>("lv");
    UiUtils::cascadeOpacity(this);
    return true;
}

void LevelPage::setPageIndex(unsigned page) {
    const unsigned first = page * kLevelsPerPage;
    // With 57 levels, page 5 starts at 50 and holds min(57 - 50, 10) = 7, titled "Level 51-57".
    // The page must start inside the level table, or the unsigned difference wraps around.
    const unsigned count = std::min(static_cast<unsigned>(Global::levels.size()) - first, kLevelsPerPage);
    rootNode->child<Sprite>("back")->setImage(fmt::format("kelto_level_page_{}.png", page),
                                              ImageSource::Frame);
    LanguageUtils::setLblString(rootNode, "title", kTierTitles.at(page));
    LanguageUtils::setLblString(rootNode, "sub", fmt::format("Level {}-{}", first + 1, first + count));

    UiUtils::bindMouseScrollListener(list_);
    list_->innerContainer()->setCascadeOpacity(true);
    // The paged list behind it must see sideways drags.
    list_->setSwallowTouches(false);
    // The rows have their full size from the start, so the list can scroll to a level whose button
    // is not made yet.
    for (unsigned i = 0; i < count; ++i) {
        Panel* row = Panel::create();
        row->setSize(kRowSize);
        list_->addItem(row);
    }
    items.clear();
    // The first run is not counted as a repeat: ten levels take 9.
    list_->schedule("loadLevelItem", {.repeat = static_cast<int>(count) - 1},
                    [this, first](float) { addNextItem(first); });
}

void LevelPage::addNextItem(unsigned firstLevel) {
    const auto row = static_cast<unsigned>(items.size());
    auto* item = engine::create<LevelItem>();
    item->setLevelIndex(firstLevel + row);
    // The page may have been switched on or off before this button existed.
    item->enabled = list_->isEnabled();
    list_->item(static_cast<int>(row))->addChild(item);
    items.push_back(item);
}

void LevelPage::setEnabled(bool enabled) {
    list_->setEnabled(enabled);
    for (LevelItem* item : items) item->enabled = enabled;
}

void LevelPage::scrollToLevelIndex(unsigned level) {
    // Level 23 is row 3 of its page. The caller picks the page.
    list_->scrollToItem(static_cast<int>(level % kLevelsPerPage), kMiddle, kMiddle);
}

void LevelPage::jumpToLevelIndex(unsigned level) {
    list_->jumpToItem(static_cast<int>(level % kLevelsPerPage), kMiddle, kMiddle);
}
