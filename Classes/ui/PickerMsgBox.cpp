/*
 * Sizes a dialog panel round its cells, fills them over several ticks and moves the selection
 * mark. loadPicker must come first, since it finds the title that the sizing and texture methods
 * use. A tap goes through selectItem, which tells onSelect, and only then may the dialog close.
 */
#include "Classes/ui/PickerMsgBox.h"

#include <algorithm>

#include "Classes/ui/UiUtils.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

constexpr float kTitleBarHeight = 95;
constexpr int kCellsFilledPerTick = 5;
constexpr const char* kContentName = "content";
constexpr const char* kFillKey = "loadItemList";

}  // namespace

void PickerMsgBox::loadPicker(const std::string& layout) {
    title = loadDialog(layout)->child<Sprite>("title");
}

void PickerMsgBox::setTitleTexture(const std::string& frameName) {
    title->setImage(frameName, ImageSource::Frame);
}

void PickerMsgBox::fitPanelAround(Size area) {
    // A 400 by 300 area gives a 420 by 415 panel, with the title at a height of 367.5, the middle
    // of its bar.
    const Size panel = area + Size(2 * kMargin, 2 * kMargin + kTitleBarHeight);
    dialog->setSize(panel);
    dialog->child("background")->setSize(panel);
    title->setPosition({panel.width / 2, panel.height - kTitleBarHeight / 2});
}

void PickerMsgBox::fillLazily(int count, ItemFactory factory, int selectedIndex) {
    // `next` lives in the lambda between ticks: 12 items go in as 5, 5 and 2, and the third tick
    // ends the schedule.
    schedule(kFillKey, {}, [=, this, factory = std::move(factory), next = 0](float) mutable {
        for (const int end = std::min(next + kCellsFilledPerTick, count); next < end; ++next) {
            addItem(next, factory(next), next == selectedIndex);
        }
        if (next >= count) unschedule(kFillKey);
    });
}

void PickerMsgBox::putContent(Node* cell, Node* content) {
    // selectItem finds the content by this name.
    content->setName(kContentName);
    cell->addChild(content);
    UiUtils::cascadeOpacity(cell);
}

bool PickerMsgBox::selectItem(int index) {
    const std::vector<Ptr<Node>> all = cells();
    if (index < 0 || index >= std::ssize(all)) return false;
    for (Node* cell : all) cell->child(kMarkName)->setVisible(cell == all[index]);
    notify(onSelect, index, all[index]->findChild(kContentName));
    return true;
}

void PickerMsgBox::onCellTapped(int index) {
    if (selectItem(index) && bCloseAfterSelected) close();
}
