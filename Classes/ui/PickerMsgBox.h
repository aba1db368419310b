#pragma once

#include <functional>
#include <string>

#include "Classes/ui/MsgBox.h"

/// What the list and the grid dialogs share: a titled panel that takes its size from its cells, one of which
/// carries a mark. A cell holds its mark as "selected" and what the caller made for it as "content".
class PickerMsgBox : public MsgBox {
public:
    using ItemFactory = std::function<engine::Node*(int index)>;

    void setTitleTexture(const std::string& frameName);
    void setCloseAfterSelected(bool closes) { bCloseAfterSelected = closes; }
    /// Moves the mark and tells `onSelect`. False for a cell that does not exist.
    bool selectItem(int index);
    /// Appends empty cells until there is one of that index, and fills it.
    virtual void addItem(int index, engine::Node* content, bool selected) = 0;

    /// `content` is null for a cell that is not filled yet.
    std::function<void(int index, engine::Node* content)> onSelect;
    engine::Sprite* title = nullptr;
    bool bCloseAfterSelected = true;

protected:
    static constexpr float kMargin = 10;
    static constexpr const char* kMarkName = "selected";

    virtual std::vector<engine::Ptr<engine::Node>> cells() const = 0;

    /// The layout has a "title" and a "background".
    void loadPicker(const std::string& layout);
    /// Sizes the panel for cells that take up this area, above its bottom margin.
    void fitPanelAround(engine::Size area);
    /// Adds the contents a few a tick, so that a long list opens without a stall.
    void fillLazily(int count, ItemFactory factory, int selectedIndex);
    void putContent(engine::Node* cell, engine::Node* content);
    void onCellTapped(int index);
};
