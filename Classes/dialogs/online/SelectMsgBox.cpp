/*
 * Lays out a grid of tappable cells and puts content into them. Child number i of the container is
 * cell i, which the layout and `addItem` rely on. Ready nodes go in at once; with a factory, the
 * empty cells are made and placed first and the content follows through `fillLazily`.
 */
#include "Classes/dialogs/online/SelectMsgBox.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/widgets/Panel.h"

using namespace engine;

namespace {

constexpr Vec2 kBadgePosition{128, 28};
constexpr int kBadgeZ = 10;

}  // namespace

bool SelectMsgBox::init() {
    if (!MsgBox::init()) return false;
    loadPicker("csb/SelectLayer.csb");
    container_ = dialog->child("container");
    return true;
}

void SelectMsgBox::initItemList(const std::vector<Node*>& nodes, int selectedIndex) {
    // The cell size is taken from the first node, so there must be one.
    if (nodes.empty()) return;
    const int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count; ++i) addItem(i, nodes[i], i == selectedIndex);
    adjustSize(count, nodes.front()->size());
}

void SelectMsgBox::initItemList(int count, ItemFactory factory, Size cellSize, int selectedIndex) {
    initEmptyItemList(count, cellSize, selectedIndex);
    adjustSize(count, cellSize);
    fillLazily(count, std::move(factory), selectedIndex);
}

void SelectMsgBox::adjustSize(int count, Size cellSize) {
    const int columns = std::max(itemCountPerRow_, 1);
    // Rounds up: 7 cells in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < std::min(count, cellCount()); ++i) {
        const int row = i / columns;
        // Rows are counted from the bottom here, so the first must get the highest number: of
        // those 3 rows, cell 0 gets 2 and cell 6 gets 0.
        container_->children()[i]->setPosition(cellSize.at(i % columns, rows - 1 - row));
    }
    container_->setSize({columns * cellSize.width, rows * cellSize.height});
    fitPanelAround(container_->size());
    container_->setAnchor({0.5f, 0});
    // The width is read only after the panel has been fitted to the grid.
    container_->setPosition({dialog->size().width / 2, kMargin});
}

Node* SelectMsgBox::createEmptyItem(int index, Size cellSize, bool selected) {
    Sprite* badge = Sprite::fromFrame("kelto_mb_avatar_selected.png");
    badge->setName(kMarkName);
    badge->setPosition(kBadgePosition);
    badge->setVisible(selected);

    Panel* cell = Panel::create();
    cell->setSize(cellSize);
    cell->setTag(index);
    cell->setTouchEnabled(true);
    cell->onClick = [this, index] { onCellTapped(index); };
    cell->addChild(badge, kBadgeZ);
    return cell;
}

void SelectMsgBox::initEmptyItemList(int count, Size cellSize, int selectedIndex) {
    container_->removeAllChildren();
    for (int i = 0; i < count; ++i) container_->addChild(createEmptyItem(i, cellSize, i == selectedIndex));
}

void SelectMsgBox::addItem(int index, Node* content, bool selected) {
    // Creates cells only where none exist; a cell made earlier keeps its badge as it is.
    while (cellCount() <= index)
        container_->addChild(createEmptyItem(cellCount(), content->size(), selected));
    Node* cell = container_->children()[index];
    content->setAnchor({0.5f, 0.5f});
    content->setPosition(cell->size().center());
    putContent(cell, content);
}
