/*
 * Sends touches, keys and text through the event hub to widgets in a running scene and checks what
 * they report. addWidget() places each widget by its bottom left corner, so touch points can be
 * read off the rectangles. The List tests share a fixture with ten rows, whose scroll position is
 * the y of the inner container: -700 shows the top and 0 the bottom. Callbacks write into locals
 * or fixture members, which the tests compare after the input or the ticks.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/TextField.h"
#include "tests/support/RunningScene.h"

namespace engine {
namespace {

using namespace test;

template <class T>
T* addWidget(Node* parent, Rect place) {
    // The parent owns the widget, so the returned pointer is good while the parent keeps it.
    T* widget = addNew<T>(parent);
    widget->setAnchor({});
    widget->setSize(place.size());
    widget->setPosition(place.origin());
    return widget;
}

void pressKey(Key key) {
    events().keyDown(key);
    events().keyUp(key);
}

TEST(Widget, TakesTouchesOnlyWhileVisibleEnabledAndUnclipped) {
    const struct {
        const char* name;
        std::function<void(Panel*, Button*)> change;
        bool clicks;
    } cases[] = {
        {"outside its parent", [](Panel*, Button*) {}, true},
        {"not bright", [](Panel*, Button* button) { button->setBright(false); }, true},
        {"disabled", [](Panel*, Button* button) { button->setEnabled(false); }, false},
        {"touch off", [](Panel*, Button* button) { button->setTouchEnabled(false); }, false},
        {"parent hidden", [](Panel* panel, Button*) { panel->setVisible(false); }, false},
        {"parent disabled", [](Panel* panel, Button*) { panel->setEnabled(false); }, false},
        {"clipped", [](Panel* panel, Button*) { panel->setClipping(true); }, false},
    };
    for (const auto& [name, change, clicks] : cases) {
        // A new scene for each case keeps the panel and button of the case before out of the tap's
        // way.
        auto* panel = addWidget<Panel>(showScene(), {0, 0, 100, 100});
        // The button lies wholly outside its panel, so the first case shows that a parent's bounds
        // stop no touch until it clips.
        auto* button = addWidget<Button>(panel, {200, 0, 50, 50});
        bool clicked = false;
        button->onClick = [&] { clicked = true; };
        change(panel, button);
        tapAt({210, 10});
        EXPECT_EQ(clicked, clicks) << name;
    }
}

TEST(CheckBox, ReportsClicksButNotCodeOrAReleaseOutside) {
    auto* box = addWidget<CheckBox>(showScene(), {0, 0, 50, 50});
    std::vector<bool> changes;
    box->onChange = [&](bool checked) { changes.push_back(checked); };
    // Code sets the box without a report. The touch that is released at x = 100, outside the box,
    // changes nothing, so the tap finds it checked and reports false.
    box->setChecked(true);
    events().touchDown({10, 10});
    events().touchUp({100, 10});
    tapAt({10, 10});
    EXPECT_EQ(changes, std::vector{false});
}

TEST(TextField, EditsWholeCharactersAndConsumesReturn) {
    Scene* scene = showScene();
    auto* field = addWidget<TextField>(scene, {0, 0, 200, 40});
    int keysHeard = 0;
    events().listenToKeys(scene)->onReleased = [&](Key) { ++keysHeard; };
    field->setMaxLength(4);
    tapAt({10, 10});
    // The line break is dropped and the text is cut at four characters, not bytes: é, the emoji, a
    // and b.
    events().typeText("é\n😀ab, too long");
    pressKey(Key::Left);
    pressKey(Key::Left);
    // Two steps left put the caret right behind the emoji, and one Backspace must remove all four
    // of its bytes.
    pressKey(Key::Backspace);
    // Return ends the editing, and its release belongs to the field too: the scene must not hear
    // it. The next Return does reach the scene.
    pressKey(Key::Return);
    events().typeText("unfocused");
    EXPECT_EQ(field->text(), "éab");
    EXPECT_EQ(keysHeard, 0);
    pressKey(Key::Return);
    EXPECT_EQ(keysHeard, 1);
}

/// Ten rows of 100 in a view of 300.
class List : public testing::Test {
protected:
    List() {
        // Runs once for each addDefaultItem(), so every row is a panel of its own.
        list->setItemModel([] {
            Panel* row = Panel::create();
            row->setSize({200, 100});
            row->setTouchEnabled(true);
            return row;
        });
        for (int i = 0; i < 10; ++i) list->addDefaultItem();
        list->onScroll = [this] { ++scrolls; };
        list->onItemClick = [this](int index) { clicked.push_back(index); };
        // The rows get their places in a tick, so positions can be read only after it.
        runTicks();
    }

    // Moves in four steps with a tick after each, so that the list sees a speed and can fling on
    // release. A negative distance drags down.
    static void dragUp(float fromY, float distance) {
        events().touchDown({50, fromY});
        for (int step = 1; step <= 4; ++step) {
            events().touchMove({50, fromY + distance * static_cast<float>(step) / 4});
            runTicks();
        }
        events().touchUp({50, fromY + distance});
    }

    // Initialised before the constructor's body runs, which already uses it.
    ListView* list = addWidget<ListView>(showScene(), {0, 0, 200, 300});
    int scrolls = 0;
    std::vector<int> clicked;
};

TEST_F(List, ClampsAndReportsWhenCodeScrollsOrRowsChange) {
    EXPECT_EQ(list->innerPosition().y, -700);
    list->jumpToItem(4, {0.5f, 0.5f}, {0.5f, 0.5f});
    // The middle of row 4 is 450 below the top and the middle of the view 150, so the list scrolls
    // by 300, from -700 to -400.
    EXPECT_EQ(list->innerPosition().y, -400);
    list->scrollToItem(9, {0, 1}, {0, 1});
    runSeconds(1);
    // Bringing the top of the last row to the top of the view would need -700 + 900 = 200, so the
    // position stops at 0.
    EXPECT_EQ(list->innerPosition().y, 0);

    scrolls = 0;
    // A hidden row keeps its place: nothing scrolls, and the height of 900 below still counts it.
    list->item(0)->setVisible(false);
    runTicks();
    EXPECT_EQ(scrolls, 0);
    list->removeLastItem();
    runTicks();
    // The position stays 0, but the rows now shown are others, so the change is reported.
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(list->innerSize().height, 900);
    EXPECT_EQ(list->innerPosition().y, 0);
}

TEST_F(List, ADragScrollsFlingsAndCancelsTheRowsClick) {
    tapAt({50, 150});
    EXPECT_EQ(clicked, std::vector{1});

    // The rows move with the finger, which therefore ends on the row where it began. Only the drag
    // itself can cancel the click.
    dragUp(110, 60);
    EXPECT_EQ(list->innerPosition().y, -640);
    runSeconds(3);
    // The drag alone gave 60; the fling must add more than 40.
    EXPECT_GT(list->innerPosition().y, -600);
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(List, IsPulledPastItsEndOnlyWithBounceAndSpringsBack) {
    dragUp(250, -100);
    EXPECT_EQ(list->innerPosition().y, -700);
    list->setBounce(true);
    dragUp(250, -100);
    // The list follows the finger past its end, by more than 20 of the 100 dragged.
    EXPECT_LT(list->innerPosition().y, -720);
    runSeconds(2);
    EXPECT_EQ(list->innerPosition().y, -700);
}

}  // namespace
}  // namespace engine
