/*
 * Builds the menu's backdrops and status displays: the user bar at the top, the strip at the
 * bottom, the loading tips, the tappable shade and the title. Each widget getter hands a builder
 * to `getOrBuild`, so arguments such as a text or a tap action count only on the call that builds
 * the widget. The user bar shows values from `Global::localPlayerInfo` and redraws them on events,
 * which it also emits itself whenever it begins to show.
 */
#include <cmath>

#include "Classes/dialogs/rewards/ShareMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/scenes/MainScene.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiEffect.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

// From back to front: the title, the shade, then the bars. The shade at -98 therefore dims the
// title at -99, while the bars at -1 and the selection rows at 0 stay bright above it.
constexpr int kTitleZ = -99;
constexpr int kDarkBgZ = -98;
constexpr int kBarZ = -1;
constexpr float kDarkBgFadeSeconds = 1;

/// Redraws the node now and whenever the event says so.
void follow(Node* node, const char* event, const Callback& redraw) {
    // Without this first call the node would keep the layout's own content until the next event.
    redraw();
    events().listen(node, event, redraw);
}

void showPlayerOn(Node* bar) {
    Avatar::createAndReplace(bar->child("icon"))->setDataSource(&Global::localPlayerInfo.avatar);
    // Raised so that the frame stays above the avatar that has just taken the icon's place.
    bar->child("border")->setZOrder(10);

    auto* progress = bar->child<LoadingBar>("exp_progress");
    follow(progress, GameEvents::kExpChanged, [progress, levelText = bar->child<Text>("lvl")] {
        const int experience = Global::localPlayerInfo.exp.get();
        const int level = Tool::exp2Level(experience);
        levelText->setText(std::to_string(level));
        // The bar fills towards ten to the power of the level. If `exp2Level` gave 3 for 250
        // experience, it would stand at 250 / 1000, or 25 percent. `std::pow` yields a double, so
        // the division keeps its fraction.
        progress->setPercent(static_cast<float>(experience / std::pow(10.0, level) * 100));
    });
    auto* gold = bar->child<Text>("gold");
    follow(gold, GameEvents::kCoinsChanged,
           [gold] { gold->setText(UiUtils::iToStrWithComma(Global::localPlayerInfo.coins.get())); });
}

}  // namespace

// The overload that takes a picture belongs to the base class; the using-declaration in the header
// keeps it visible beside this override.
void MainScene::createBackground() {
    BaseScene::createBackground("local/kelto_main_back0.png");
}

MyWidget* MainScene::getOrCreateTopUserBar() {
    return getOrBuild("TopUserBar", kBarZ, [this] {
        Node* bar = loadLayoutOrBlank("csb/MainTop.csb");
        showPlayerOn(bar);
        MyBtn::adopt(
            bar->child<Button>("btnCoins"),
            throughLogin(Callbacks::onMainSceneBtnAddCoinsClick, [this] { ShareMsgBox::show(this, false); }),
            {.atOnce = true});
        MyBtn::adopt(bar->child<Button>("btnIcon"),
                     throughLogin(Callbacks::onMainSceneBtnUserClick, [this] { showOwnProfile(); }),
                     {.atOnce = true});
        UiUtils::addEffectToBtn(bar);

        MyWidget* widget = MyWidget::create(bar, {_vsize.width / 2, _vsize.height - bar->size().height / 2},
                                            ActionType::TOP_IN_TOP_OUT, kSlideSeconds);
        // Repeats the redraws registered in `showPlayerOn`, so that coins or experience changed
        // without an event while the bar was hidden are right when it slides in.
        widget->onShowBegin = [] {
            events().emit(GameEvents::kCoinsChanged);
            events().emit(GameEvents::kExpChanged);
            events().emit(GameEvents::kAvatarChanged);
        };
        return widget;
    });
}

MyWidget* MainScene::getOrCreateBottomBar() {
    return getOrBuild("BottomBar", kBarZ, [] {
        Sprite* bar = Sprite::fromFrame("kelto_main_back1.png");
        // Must come before the position is taken: half of the stretched size puts the centre where
        // the strip touches the left and bottom edges of the screen.
        bar->setSize({_vsize.width, bar->size().height});
        return MyWidget::create(bar, bar->size().center(), ActionType::NONE);
    });
}

MyWidget* MainScene::getOrCreateLoadingTips(const std::string& text) {
    // The text is captured by reference, so the builder has to run before this call returns. Tips
    // that already exist keep their first text.
    return getOrBuild("LoadingTips", 1, [&] {
        Sprite* spinner = MsgBox::createLoading();
        spinner->setPosition({0, 60});
        Label* label = Label::create(text, Fonts::kSystem, 36);
        label->setPosition({0, -60});

        Node* tips = Node::create();
        tips->addChild(Sprite::fromFrame("kelto_main_tips_back.png"));
        for (Node* part : std::initializer_list<Node*>{spinner, label}) {
            part->setColor(colors::kBlack);
            tips->addChild(part);
        }
        return MyWidget::create(tips, _vsize.center(), ActionType::NONE);
    });
}

MyWidget* MainScene::getOrCreateDarkBg(const std::string& name, Callback onTap) {
    return getOrBuild("DarkBg" + name, kDarkBgZ, [&] {
        Panel* shade = Panel::create();
        shade->setName("bg");
        shade->setSize(_vsize);
        shade->setBackgroundColor(colors::kBlack.withAlpha(192));
        shade->setTouchEnabled(true);
        shade->onClick = std::move(onTap);

        MyWidget* widget =
            MyWidget::create(shade, _vsize.center(), ActionType::FADE_IN_FADE_OUT, kDarkBgFadeSeconds);
        widget->onShowBegin = [shade] { shade->setTouchEnabled(true); };
        // The fade takes a second, and the shade is still on screen meanwhile. Turning touches off
        // at its start keeps a second tap from running the action again, which for the default
        // shade would mean going back two modes.
        widget->onHideBegin = [shade] { shade->setTouchEnabled(false); };
        return widget;
    });
}

MyWidget* MainScene::getOrCreateDarkBg() {
    return getOrCreateDarkBg(kDefaultSuffix, [this] { switchToPrevMode(); });
}

MyWidget* MainScene::getOrCreateTitle() {
    return getOrBuild("titleWidget", kTitleZ, [] {
        Sprite* title = Sprite::fromFrame("kelto_main_title.png");
        UiEffect::appendMoveLight(title, "local/effect/kelto_title_mask2.png",
                                  "local/effect/kelto_light3.png", 1, {0.8f, 0.8f, 0.89f, 1});
        UiEffect::appendEdgeLight(title, "local/effect/kelto_title_mask.png", "local/effect/kelto_light2.png",
                                  1, {0.35f, 0.8f, 1, 1});
        return MyWidget::create(title, _vsize.at(0.5f, 0.72f), ActionType::LEFT_IN_RIGHT_OUT);
    });
}
