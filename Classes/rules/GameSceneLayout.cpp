/*
 * Creates the nodes of the play screen and places them for the height of the current screen.
 * createUI() must run first, because initPosParams() derives the vertical positions and the scale
 * from the sizes of the nodes, and updateLayout() then applies them. A tall screen spreads the
 * spare height between the parts; a low one drops the gaps, shrinks the table and header together
 * and lays the gutter over the table. The side controls have a scale of their own and can be
 * placed again alone when the playing hand changes.
 */
#include <algorithm>

#include "Classes/platform/Callbacks.h"
#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/BallThumb.h"
#include "Classes/table/Basket.h"
#include "Classes/table/ForceBar.h"
#include "Classes/table/MsgBoxShotPoint.h"
#include "Classes/table/ShotPointBtn.h"
#include "Classes/table/Table.h"
#include "Classes/table/Tuning.h"
#include "Classes/ui/MyBtn.h"

using namespace engine;

float _tableScale = 1;
float _headerScale = 1;

namespace {

constexpr int kTableZ = 1;
constexpr int kControlsZ = 10;
constexpr Size kHeaderSize{1010, 100};
constexpr float kAimThumbRadius = 36;

// Of these two positions just the x lasts: updateLayout() moves both buttons to the height of the
// header.
constexpr Vec2 kReturnButtonPos{45, 670};
constexpr Vec2 kConfigButtonPos{1223, 670};
constexpr float kButtonSlideSeconds = 0.3f;

/// The gutter tucks this far under the edge that it hangs from.
constexpr float kBasketOverlap = 5;
constexpr float kBasketShift = 60;

/// The x of the controls for one playing hand.
struct Columns {
    float aim;
    float force;
    float forceTips;
};
// The two sets mirror each other across a width of 1280: 52 + 1228 and 890 + 390. A change to one
// needs the matching change to the other.
constexpr Columns kRightHanded{.aim = 52, .force = 1228, .forceTips = 890};
constexpr Columns kLeftHanded{.aim = 1228, .force = 52, .forceTips = 390};
constexpr float kGapAboveWheel = 20;
constexpr float kColumnMargins = 40;
constexpr float kForceTipsInset = 10;

MyBtn* addTopButton(Node* screen, const std::string& name, const std::string& image, Vec2 position,
                    ActionType entrance, Callback onClick) {
    MyBtn* button = BaseScene::getOrCreateBtn(screen, name, std::move(onClick), position, entrance,
                                              kButtonSlideSeconds, image, {}, false, false, false);
    button->setUiEffect(Glow::kNone);
    return button;
}

void slideTo(MyWidget& widget, Vec2 position) {
    // The target is set before show(), so that the entrance heads for the new place.
    widget.setDestPos(position);
    widget.show();
}

}  // namespace

void GameScene::createBackground() {
    createBackground("local/kelto_game_back.png");
}

void GameScene::createUI() {
    table = Table::create();
    // Anchored at the middle of its bottom edge, so tableY is that edge and scaling leaves it
    // where it is.
    table->setAnchor({0.5f, 0});
    addChild(table, kTableZ);

    header = Node::create();
    header->setAnchor({0.5f, 0.5f});
    // Set by hand because the header starts empty, and initPosParams() needs its height before any
    // content arrives.
    header->setSize(kHeaderSize);
    addChild(header);

    basket = Basket::create();
    addChild(basket);
    basket->setPlaceMode(Basket::PlaceMode::Bottom);

    forceBar = ForceBar::create();
    addChild(forceBar, kControlsZ);
    forceTips = forceBar->getOrCreateTips(this);
    tuning = Tuning::create();
    addChild(tuning, kControlsZ);
    aimThumb = BallThumb::create(kAimThumbRadius);
    addChild(aimThumb, kControlsZ);

    createTopButtons();

    shotPointBtn = ShotPointBtn::create();
    shotPointBtn->setMsgBox(getShotPointMsgBox());
    addChild(shotPointBtn, kControlsZ);
    shotPointBtn->setUiEffect(Glow::kNone);
}

void GameScene::createTopButtons() {
    // Relies on init() having set exitMode before the controls are built.
    const bool pauses = exitMode == ExitMode::OfflineGame;
    btnReturn =
        addTopButton(this, "btnReturn", pauses ? "kelto_game_btn_pause0.png" : "kelto_btn_return0.png",
                     kReturnButtonPos, ActionType::LEFT_IN_LEFT_OUT, [this] {
                         Global::bOnlineMode ? Callbacks::onGameSceneOnlineModeBtnReturnClick()
                                             : Callbacks::onGameSceneAiModeBtnPauseClick();
                         exit();
                     });
    btnConfig = addTopButton(this, "BtnConfig", "kelto_btn_config0.png", kConfigButtonPos,
                             ActionType::RIGHT_IN_RIGHT_OUT, [this] {
                                 Global::bOnlineMode ? Callbacks::onGameSceneOnlineModeBtnSettingClick()
                                                     : Callbacks::onGameSceneAiModeBtnSettingClick();
                                 getConfigMsgBox()->open();
                             });
}

void GameScene::setHeader(Node* content, int) {
    // The old content goes first, so the header holds one content node at a time. The header's own
    // scale applies to whatever is put in.
    header->removeAllChildren();
    content->setName("header_content");
    content->setAnchor({0.5f, 0.5f});
    content->setPosition(header->size().center());
    header->addChild(content);
}

void GameScene::initPosParams() {
    const float screenHeight = _vsize.height;
    const float tableHeight = table->size().height;
    const float headerHeight = header->size().height;
    const float basketHeight = basket->size().height;

    // Three equal gaps: under the gutter, between table and header, and above the header. With a
    // screen of 900, header 100, table 640 and gutter 40, the gap is 120 / 3 = 40, which puts
    // tableY at 80, basketY at 65 and headerY at 810. The gutter then spans 45 to 85 and reaches 5
    // under the table's edge.
    layoutGap = (screenHeight - headerHeight - tableHeight - basketHeight) / 3;
    if (layoutGap > 0) {
        _tableScale = _headerScale = 1;
        tableY = basketHeight + layoutGap;
        basketY = basketHeight / 2 + layoutGap + kBasketOverlap;
        headerY = tableY + tableHeight + layoutGap + headerHeight / 2;
    } else {
        // The gutter no longer counts, as it lies over the table. With a screen of 720, header 100
        // and table 700, the scale is 720 / 800 = 0.9: the table takes 630, and the header's
        // centre at (630 + 720) / 2 = 675 fills the other 90. The limit of 1 matters when the two
        // fit unscaled and only the gutter was too much.
        _tableScale = _headerScale = std::min(1.0f, screenHeight / (headerHeight + tableHeight));
        tableY = 0;
        basketY = basketHeight / 2 - kBasketOverlap;
        headerY = (_tableScale * tableHeight + screenHeight) / 2;
    }
}

void GameScene::updateLayout() {
    const float centre = _vsize.width / 2;
    table->setPosition({centre, tableY});
    table->setScale(_tableScale);
    // Comes after the table is placed and scaled, because the tips are positioned from the table's
    // bounds.
    updateForceBarLayout();
    header->setPosition({centre, headerY});
    header->setScale(_headerScale);
    slideTo(*btnReturn, {kReturnButtonPos.x, headerY});
    slideTo(*btnConfig, {kConfigButtonPos.x, headerY});

    // The same test as in initPosParams(); the two must agree, or the gutter's mode would not
    // match its position.
    const bool roomBelowTable = layoutGap > 0;
    basket->setPosition({centre + kBasketShift, basketY});
    basket->setPlaceMode(roomBelowTable ? Basket::PlaceMode::Bottom : Basket::PlaceMode::Over);
    basket->setDestPos(basket->position());
    basket->setAutoDisplayEnabled(!roomBelowTable);
}

void GameScene::updateForceBarLayout() {
    const float spinHeight = shotPointBtn->size().height;
    const float wheelHeight = tuning->size().height;
    const float columnHeight = wheelHeight + kGapAboveWheel + spinHeight;
    const float room = _vsize.height - kHeaderSize.height;
    // Shrinks the column of wheel, gap and spin button to leave at least 40 free in the height
    // below the header, and never enlarges it. A column of 725 in a room of 620 gives 580 / 725 =
    // 0.8.
    const float scale = std::min(1.0f, (room - kColumnMargins) / columnHeight);
    for (Node* control : std::initializer_list<Node*>{tuning, forceBar, shotPointBtn})
        control->setScale(scale);
    // A thumbnail's scale is what gives it its size.
    aimThumb->setRadius(kAimThumbRadius * scale);

    // Centres the column in the room. With a wheel of 400, a spin button of 100 and a room of 620,
    // the column is 520 and the scale 1, so bottom is 50, wheelY 250 and spinY 520.
    const float bottom = (room - scale * columnHeight) / 2;
    const float wheelY = bottom + scale * wheelHeight / 2;
    const float spinY = bottom + scale * (columnHeight - spinHeight / 2);
    const Columns& x = Global::gameSaveData.bSwitchHand ? kLeftHanded : kRightHanded;
    slideTo(*tuning, {x.aim, wheelY});
    slideTo(*shotPointBtn, {x.aim, spinY});
    slideTo(*forceBar, {x.force, wheelY});
    aimThumb->setPosition({x.force, spinY});
    forceTips->setPosition({x.forceTips, table->bounds().maxY() - kForceTipsInset});
}
