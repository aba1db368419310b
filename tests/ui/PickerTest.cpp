/*
 * Fills list and grid pickers with counted dummy rows and checks how they are built, scrolled and
 * tapped. The factory raises `built` for each content it makes, and `onSelect` notes choices in
 * `chosen`, so a test can compare the work done and the items picked after a given number of
 * ticks.
 */
#include "Classes/dialogs/online/SelectMsgBox.h"
#include "Classes/ui/ListMsgBox.h"
#include "engine/input/EventHub.h"
#include "engine/widgets/ListView.h"
#include "tests/support/UiTest.h"

using namespace engine;
using namespace test;

namespace {

class PickerTest : public UiTest {
protected:
    PickerMsgBox::ItemFactory countingFactory(Size size) {
        return [this, size](int) {
            ++built;
            Node* content = Node::create();
            content->setSize(size);
            return content;
        };
    }

    ListMsgBox* showList(int selected) {
        auto* box = create<ListMsgBox>();
        box->setItemCountPerPage(8);
        box->initItemList(224, countingFactory({568, 54}), {568, 54}, selected);
        box->onSelect = [this](int index, Node*) { chosen.push_back(index); };
        box->present(screen, false);
        return box;
    }

    int built = 0;
    std::vector<int> chosen;
};

TEST_F(PickerTest, AListFillsFiveRowsATickAndScrollsToItsSelection) {
    ListMsgBox* box = showList(100);
    EXPECT_EQ(box->dialog->size(), Size(588, 547));
    EXPECT_EQ(box->listView->itemCount(), 224);
    // The list has its full item count at once, but the contents follow at five a tick: 44 * 5 =
    // 220, with 4 left for the next tick.
    runTicks(44);
    EXPECT_EQ(built, 220);
    runSeconds(1);
    EXPECT_EQ(built, 224);

    Node* row = box->listView->item(100);
    EXPECT_EQ(findVisible("selected")->parent(), row);
    EXPECT_NEAR(row->toWorld({}).y, box->listView->toWorld({}).y, 0.5f);
    EXPECT_FALSE(box->listView->item(0)->isVisible());

    // Row 100 rests on the list's lower edge. A point 90 above its origin lies beyond its own
    // height and so hits the row above it, number 99.
    tap(row->toWorld({100, 90}));
    EXPECT_EQ(chosen, std::vector{99});
    EXPECT_TRUE(screen->msgBoxList.empty());
}

TEST_F(PickerTest, AListIgnoresRowsThatDoNotExistAndFollowsTheWheel) {
    // 224 is one past the last row, since they run from 0 to 223, so the list stays at its top.
    ListMsgBox* box = showList(224);
    runSeconds(1.5f);
    const float top = box->listView->size().height - box->listView->innerSize().height;
    EXPECT_EQ(box->listView->innerPosition().y, top);
    EXPECT_FALSE(box->selectItem(224) || box->selectItem(-1));
    EXPECT_TRUE(chosen.empty());

    events().scrollWheel(2, {640, 360});
    runSeconds(0.2f);
    // A notch is worth 120, so two make 240. The ten that follow come every 0.02 seconds, before
    // the scroll for the one before has ended, and must still add up to 1200.
    EXPECT_NEAR(box->listView->innerPosition().y, top + 240, 0.1f);

    for (int notch = 0; notch < 10; ++notch) {
        events().scrollWheel(1, {640, 360});
        runSeconds(0.02f);
    }
    runSeconds(0.2f);
    EXPECT_NEAR(box->listView->innerPosition().y, top + 240 + 1200, 0.1f) << "a spun wheel loses no notch";
}

TEST_F(PickerTest, AGridFillsItsRowsFromTheTopAndMovesItsBadge) {
    auto* box = create<SelectMsgBox>();
    box->setItemCountPerRow(5);
    box->setCloseAfterSelected(false);
    box->initItemList(9, countingFactory({150, 150}), {150, 150}, -1);
    box->onSelect = [this](int index, Node* content) { chosen.push_back(content ? index : -1); };
    box->present(screen, false);
    runSeconds(kSettleSeconds);
    EXPECT_EQ(box->dialog->size(), Size(770, 415));
    EXPECT_EQ(findVisible("selected"), nullptr);

    // Nine items at five a row leave four in the lower row. With 150-wide cells and a margin of
    // 10, column centres run from 85 to 685. The taps hit item 5 at the lower left, item 4 at the
    // upper right, and the empty tenth place, which reports nothing.
    tap(box->dialog->toWorld({85, 85}));
    tap(box->dialog->toWorld({685, 235}));
    tap(box->dialog->toWorld({685, 85}));
    EXPECT_EQ(chosen, (std::vector{5, 4}));
    EXPECT_EQ(findVisible("selected")->parent()->tag(), 4);
    EXPECT_FALSE(box->bClosed);
}

}  // namespace
