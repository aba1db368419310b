/*
 * Fills a scrolling list with rows, each a plate that carries a hidden or visible selection mark
 * and, later, its content. Either `initItemList` first sizes the panel to a page of rows, then
 * adds the rows, then scrolls to the selected one. Direction and rows per page must be set before
 * that, because `adjustSize` reads both.
 */
#include "Classes/ui/ListMsgBox.h"

#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/UiUtils.h"
#include "engine/widgets/ListView.h"

using namespace engine;

namespace {

Panel* createPlate(const char* frameName, Size size) {
    Panel* plate = Panel::create();
    plate->setBackgroundImage(frameName, ImageSource::Frame);
    plate->setBackgroundSlice({});
    plate->setSize(size);
    return plate;
}

}  // namespace

bool ListMsgBox::init() {
    if (!MsgBox::init()) return false;
    loadPicker("csb/ListLayer.csb");
    LanguageUtils::setSpriteForMuiltLanguage(title, "kelto_mb_edit_title");

    listView = dialog->child<ListView>("regions_list");
    listView->setVisible(true);
    listView->onItemClick = [this](int index) { onCellTapped(index); };
    UiUtils::bindMouseScrollListener(listView);
    UiUtils::setItemAutoHideForListView(listView);
    UiUtils::cascadeOpacity(listView);
    return true;
}

void ListMsgBox::setScrollDirection(Direction direction) {
    const bool sideways = direction == Direction::Horizontal;
    listView->setDirection(sideways ? ListView::Direction::Horizontal : ListView::Direction::Vertical);
    if (sideways) listView->setScrollBarEnabled(false);
}

std::vector<Ptr<Node>> ListMsgBox::cells() const {
    return listView->items();
}

void ListMsgBox::adjustSize(Size itemSize) {
    // A page is one row stretched along the scroll direction: rows of 600 by 80 with 6.5 to a page
    // give 600 by 520.
    Size page = itemSize;
    (listView->direction() == ListView::Direction::Horizontal ? page.width : page.height) *= itemCountPerPage;
    fitPanelAround(page);
    listView->setSize(page);
    listView->setPosition({kMargin, kMargin});
    listView->setItemMargin(kMargin);
}

Node* ListMsgBox::createEmptyItem(int index, Size itemSize, bool selected) {
    Panel* mark = createPlate("kelto_mb_regions_selected.png", itemSize);
    mark->setName(kMarkName);
    mark->setVisible(selected);

    Panel* row = createPlate("kelto_mb_regions_item_back.png", itemSize);
    row->setTag(index);
    row->setTouchEnabled(true);
    row->addChild(mark);
    return row;
}

void ListMsgBox::initEmptyItemList(int count, Size itemSize, int selectedIndex) {
    listView->removeAllItems();
    for (int i = 0; i < count; ++i) listView->addItem(createEmptyItem(i, itemSize, i == selectedIndex));
}

void ListMsgBox::addItem(int index, Node* content, bool selected) {
    // Adds empty rows until the index exists, so calls for 0, 1 and 2 in turn add one row each to
    // an empty list; a row that is already there only takes the content.
    while (listView->itemCount() <= index) {
        listView->addItem(createEmptyItem(listView->itemCount(), content->size(), selected));
    }
    putContent(listView->item(index), content);
}

void ListMsgBox::initItemList(const std::vector<Node*>& nodes, int selectedIndex) {
    if (nodes.empty()) return;
    adjustSize(nodes.front()->size());
    for (int i = 0; i < std::ssize(nodes); ++i) addItem(i, nodes[i], i == selectedIndex);
    scrollToSelection(selectedIndex);
}

void ListMsgBox::initItemList(int count, ItemFactory factory, Size itemSize, int selectedIndex) {
    adjustSize(itemSize);
    // All rows have their full size before the lazy filling starts, so the list can scroll to the
    // selected one at once.
    initEmptyItemList(count, itemSize, selectedIndex);
    fillLazily(count, std::move(factory), selectedIndex);
    scrollToSelection(selectedIndex);
}

void ListMsgBox::scrollToSelection(int selectedIndex) {
    // With 6.5 rows to a page, the cast gives 6: indices 0 to 5 count as lying on the first page
    // and need no scrolling. A negative index also ends here.
    if (selectedIndex < static_cast<int>(itemCountPerPage) || selectedIndex >= listView->itemCount()) return;
    listView->jumpToStart();
    listView->scrollToItem(selectedIndex, {0, 0}, {0, 0});
}
