#pragma once

#include "Classes/ui/PickerMsgBox.h"

/// A grid of equal cells, filled row by row from the top, one of which carries a badge.
class SelectMsgBox : public PickerMsgBox {
public:
    bool init() override;

    void setItemCountPerRow(int count) { itemCountPerRow_ = count; }

    /// Fills the grid at once.
    void initItemList(const std::vector<engine::Node*>& nodes, int selectedIndex);
    /// Makes all cells at once and fills them over the next ticks.
    void initItemList(int count, ItemFactory factory, engine::Size cellSize, int selectedIndex);

    void adjustSize(int count, engine::Size cellSize);
    engine::Node* createEmptyItem(int index, engine::Size cellSize, bool selected);
    void initEmptyItemList(int count, engine::Size cellSize, int selectedIndex);
    void addItem(int index, engine::Node* content, bool selected) override;

private:
    std::vector<engine::Ptr<engine::Node>> cells() const override { return container_->children(); }
    int cellCount() const { return static_cast<int>(container_->children().size()); }

    engine::Node* container_ = nullptr;
    int itemCountPerRow_ = 3;
};
