/*
 * Checks how widgets slide in and out, how buttons share one click at a time, how glows are
 * swapped and how a badge shows its count. The fixture builds the widgets and buttons and counts
 * clicks in a member that the button callbacks raise. Tests then alternate between input, running
 * the scene for a while and looking at positions, callback order or the count.
 */
#include "Classes/ui/Badge.h"
#include "Classes/ui/MyBtn.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "tests/support/RunningScene.h"
#include "tests/support/UiTest.h"

using namespace engine;
using namespace test;

namespace {

constexpr const char* kPicture = "kelto_btn_help0.png";

class WidgetKitTest : public UiTest {
protected:
    MyWidget* addWidget(Node* parent, Vec2 destination, ActionType type) {
        Node* content = Node::create();
        content->setSize({100, 40});
        MyWidget* widget = MyWidget::create(content, destination, type, 0.2f);
        parent->addChild(widget);
        return widget;
    }

    MyBtn* addButton(Vec2 position, bool atOnce) {
        // The name is built from x alone, so buttons within one test are given different x values.
        // The callback captures the fixture and counts into its member.
        return BaseScene::getOrCreateBtn(
            screen, "button" + std::to_string(position.x), [this] { ++clicks; }, position, ActionType::NONE,
            0, kPicture, "", true, atOnce, true);
    }

    int clicks = 0;
};

TEST_F(WidgetKitTest, AHiddenWidgetWaitsJustBeyondItsEdgeWhateverTheScale) {
    Node* doubled = addNew(screen);
    doubled->setScale(2);
    // Positions are in screen points. The content of 100 by 40 is doubled by its parent, so its
    // half extents are 100 and 40: beyond the right edge means 1280 + 100 = 1380, beyond the top
    // 720 + 40 = 760. The point (40, 680) is equally near to the left and the top, and (640, 360)
    // to the top and the bottom; the top wins both times.
    const struct {
        ActionType type;
        Vec2 onScreen, offScreen;
    } cases[] = {
        {ActionType::TOP_IN_TOP_OUT, {200, 200}, {200, 760}},
        {ActionType::RIGHT_IN_RIGHT_OUT, {200, 200}, {1380, 200}},
        {ActionType::BOTTOM_IN_BOTTOM_OUT, {200, 200}, {200, -40}},
        {ActionType::LEFT_IN_LEFT_OUT, {200, 200}, {-100, 200}},
        {ActionType::NEAREST_IN_NEAREST_OUT, {1200, 300}, {1380, 300}},
        {ActionType::NEAREST_IN_NEAREST_OUT, {40, 680}, {40, 760}},
        {ActionType::NEAREST_IN_NEAREST_OUT, {640, 360}, {640, 760}},
        {ActionType::FADE_IN_FADE_OUT, {200, 200}, {200, 200}},
    };
    for (const auto& [type, onScreen, offScreen] : cases) {
        // The widget works in its parent's coordinates, hence the halving here and the doubling
        // when the result is compared.
        const MyWidget* widget = addWidget(doubled, onScreen / 2, type);
        EXPECT_FALSE(widget->isVisible());
        EXPECT_LT((widget->position() * 2).distanceTo(offScreen), 0.01f) << type.inType;
    }
}

TEST_F(WidgetKitTest, AWidgetThatLeftByOneSideComesBackFromTheOther) {
    MyWidget* widget = addWidget(screen, {640, 360}, ActionType::RIGHT_IN_LEFT_OUT);
    std::string calls;
    widget->onShowBegin = [&] { calls += '['; };
    widget->onShowEnd = [&] { calls += ']'; };
    widget->onHideBegin = [&] { calls += '('; };
    widget->onHideEnd = [&] { calls += ')'; };

    widget->hide();
    widget->show();
    widget->show();
    // Hiding a hidden widget does nothing, and a show reports its beginning only once the scene
    // runs. The second show must not add another pair of brackets below.
    EXPECT_EQ(calls, "");
    runSeconds(kSettleSeconds);
    EXPECT_EQ(widget->position(), Vec2(640, 360));
    widget->hide();
    runSeconds(kSettleSeconds);
    EXPECT_EQ(calls, "[]()");
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->position(), Vec2(-50, 360));
    widget->show();
    // It left to the left, half its width of 100 beyond the edge at -50, and starts again from
    // 1280 + 50 on the right.
    EXPECT_EQ(widget->position(), Vec2(1330, 360));
}

TEST_F(WidgetKitTest, AScreenTakesOneClickAtATime) {
    addButton({200, 200}, false);
    addButton({400, 200}, true);
    tapAt({200, 200});
    runSeconds(0.25f);
    tapAt({200, 200});
    tapAt({400, 200});
    // The first button delays its callback. Until that has run, further taps on it or on the other
    // button are dropped, so a total of 0.35 seconds yields one click and not three.
    EXPECT_EQ(clicks, 0);
    runSeconds(0.1f);
    EXPECT_EQ(clicks, 1);

    tapAt({400, 200});
    EXPECT_EQ(clicks, 2);
    runSeconds(kSettleSeconds);
    tap(Vec2(200, 200));
    EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetKitTest, AButtonThatIsTakenAwayInMidClickDoesNotLockTheScreen) {
    const Ptr<MyBtn> removed = addButton({200, 200}, true);
    addButton({400, 200}, true);
    tapAt({200, 200});
    // The click has already counted but the screen is still busy with it. Removal has to release
    // that hold, or the tap on the other button would be lost.
    removed->removeFromParent();
    runSeconds(kSettleSeconds);
    tapAt({400, 200});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetKitTest, AnAdoptedButtonKeepsItsPlaceAndSwapsItsGlows) {
    Button* plain = Button::create(kPicture, "", "", ImageSource::Frame);
    plain->setPosition({300, 100});
    screen->addChild(plain);
    MyBtn* button = MyBtn::adopt(plain, [this] { ++clicks; }, {.glow = Glow::kStar, .ghost = false});
    EXPECT_EQ(button->parent(), screen);
    tapAt({300, 100});
    EXPECT_EQ(clicks, 1);

    const Node* face = plain->normalImage();
    EXPECT_NE(face->findChild("UiEffectStar"), nullptr);
    // Setting effects replaces the earlier set instead of adding to it, so the star has to go.
    button->setUiEffect(Glow::kFlow | Glow::kEdgeLight);
    EXPECT_EQ(face->findChild("UiEffectStar"), nullptr);
    EXPECT_TRUE(face->findChild("UiEffectFlow") && face->findChild("UiEffectEdgeLight"));
}

TEST_F(WidgetKitTest, ABadgeHidesAtZeroAndWidensForItsCappedCount) {
    Badge* badge = Badge::create(kPicture, 0, 99);
    screen->addChild(badge);
    EXPECT_FALSE(badge->background->isVisible() || badge->label->isVisible());
    badge->setHideWhenZero(false);
    EXPECT_TRUE(showsText("0"));

    const float narrow = badge->size().width;
    badge->setNum(100);
    EXPECT_TRUE(showsText("99+"));
    EXPECT_GT(badge->background->size().width, narrow);
    // The badge keeps the real count behind the capped text: raising the cap turns 99+ into 100
    // without a new call to set the number.
    badge->setMaxNum(100);
    EXPECT_TRUE(showsText("100"));
}

}  // namespace
