#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/ui/MsgBox.h"

namespace engine {
class ListView;
class Panel;
}  // namespace engine

/// A scrolling list of rows, one of which is selected. The dialog takes its size from the rows'.
class ListMsgBox : public MsgBox {
public:
    enum class Direction { Vertical = 1, Horizontal = 2 };
    using ItemFactory = std::function<engine::Node*(int index)>;

    bool init() override;

    void setTitleTexture(const std::string& frameName);
    void setItemCountPerPage(float count) { itemCountPerPage = count; }
    void setCloseAfterSelected(bool closes) { bCloseAfterSelected = closes; }
    void setScrollDirection(Direction direction);

    /// Fills the list at once.
    void initItemList(const std::vector<engine::Node*>& nodes, int selectedIndex);
    /// Makes all rows at once and fills them a few a tick, so that a long list opens without a stall.
    void initItemList(int count, ItemFactory factory, engine::Size itemSize, int selectedIndex);
    /// Moves the mark and tells `onSelect`. False for a row that does not exist.
    bool selectItem(int index);

    void adjustSize(engine::Size itemSize);
    engine::Panel* createEmptyItem(int index, engine::Size itemSize, bool selected);
    void initEmptyItemList(int count, engine::Size itemSize, int selectedIndex);
    void addItem(int index, engine::Node* content, bool selected);

    /// `content` is null for a row that is not filled yet.
    std::function<void(int index, engine::Node* content)> onSelect;
    engine::ListView* listView = nullptr;
    engine::Sprite* title = nullptr;
    float itemCountPerPage = 6.5f;
    bool bCloseAfterSelected = true;

private:
    int itemCount() const;
    void scrollToSelection(int selectedIndex);
};
