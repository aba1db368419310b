#pragma once

#include "Classes/ui/PickerMsgBox.h"

namespace engine {
class ListView;
}

/// A scrolling list of rows, one of which is selected.
class ListMsgBox : public PickerMsgBox {
public:
    enum class Direction { Vertical = 1, Horizontal = 2 };

    bool init() override;

    void setItemCountPerPage(float count) { itemCountPerPage = count; }
    void setScrollDirection(Direction direction);

    /// Fills the list at once.
    void initItemList(const std::vector<engine::Node*>& nodes, int selectedIndex);
    /// Makes all rows at once and fills them over the next ticks.
    void initItemList(int count, ItemFactory factory, engine::Size itemSize, int selectedIndex);

    void adjustSize(engine::Size itemSize);
    engine::Node* createEmptyItem(int index, engine::Size itemSize, bool selected);
    void initEmptyItemList(int count, engine::Size itemSize, int selectedIndex);
    void addItem(int index, engine::Node* content, bool selected) override;

    engine::ListView* listView = nullptr;
    float itemCountPerPage = 6.5f;

private:
    std::vector<engine::Ptr<engine::Node>> cells() const override;
    void scrollToSelection(int selectedIndex);
};
