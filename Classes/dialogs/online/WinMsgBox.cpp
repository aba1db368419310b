/*
 * Shows the result of a finished game in two steps. `setState` fills the layout and remembers the
 * number of stars and the sound; `open` then starts the motion and plays that sound, so it has to
 * come second. The global game mode decides which figures and buttons appear, and in endless play
 * the record in the save data is raised here too. Button presses go out through callbacks.
 */
#include "Classes/dialogs/online/WinMsgBox.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

/// The layout is as large as the screen; this is the part of it that has to fit.
constexpr Size kNominalSize{720, 600};

struct Outcome {
    const char* light;
    std::uint8_t lightOpacity;
    std::uint8_t glowOpacity;
    const char* ball;
    const char* sound;
};
constexpr Outcome kWon{"kelto_win_light.png", 178, 153, "kelto_win_ball.png", "sound/win.mp3"};
constexpr Outcome kLost{"kelto_win_light_gray.png", 153, 45, "kelto_win_ball2.png", "sound/lose.mp3"};

struct ButtonRow {
    Vec2 returnPos;
    Vec2 retryPos;
    float scale;
};
// Without the next button the other two stand about 56 units nearer the middle and are drawn at
// 1.2; with it they move apart and go back to 1 to make room.
constexpr ButtonRow kTwoButtons{{491.95f, 158}, {781.31f, 158}, 1.2f};
constexpr ButtonRow kThreeButtons{{435.95f, 158}, {838.31f, 158}, 1};

struct FigureRow {
    Vec2 scorePos;
    Vec2 comboPos;
};
constexpr FigureRow kWithRecord{{400, 300}, {640, 300}};
constexpr FigureRow kWithoutRecord{{540, 283}, {740, 283}};
constexpr Vec2 kRecordPos{880, 300};
constexpr float kFigureHeight = 36;
constexpr float kGapAfterCaption = 13;

constexpr Vec2 kBannerPos{640, 394.92f};
constexpr Vec2 kBallHigh{640, 520};
constexpr Vec2 kBallLow{640, 508};
constexpr float kCountSeconds = 2;
constexpr float kSecondsPerLightTurn = 30;

std::string starName(std::size_t index) {
    return fmt::format("win_star_{}", index);
}

void showFigure(Node& panel, std::string_view label, int value) {
    panel.child<Text>(label)->setText(std::to_string(value));
    // The text has to be set first, as its width is part of the sum: a caption 80 wide and a
    // number 40 wide make a panel of 133.
    panel.setSize({WinMsgBox::getChildrenWidth(&panel) + kGapAfterCaption, kFigureHeight});
}

void popIn(Node& star, float delay, float scale) {
    // The star begins at a fifth of its layout scale, already hidden by the caller; it shows after
    // the delay and springs to full size.
    star.setScale(0.2f * scale);
    star.run(act::sequence(act::wait(delay), act::show(),
                           act::eased(ease::elasticOut(0.3f), act::scaleTo(1.8f, scale))));
}

void stampOn(Node& mark) {
    mark.setScale(2);
    mark.run(act::eased(ease::in(3), act::scaleTo(0.2f, 0.7f)));
}

}  // namespace

bool WinMsgBox::init() {
    if (!MsgBox::init()) return false;
    setModal(true);
    bAnimated = false;
    bNativeAdWanted = false;
    nativeAdKind = NativeAdKind::Win;
    loadDialog("csb/WinMsgBox.csb");
    dialogSize = kNominalSize;
    // A box 480 high gives 480 / 600 = 0.8; from 600 upwards the scale stays at 1.
    dialogScale = std::min(1.0f, size().height / dialogSize.height);

    dialog->child<Button>("btn_return")->onClick = [this] { btnReturnCallback(); };
    dialog->child<Button>("btn_next")->onClick = [this] { btnNextCallback(); };
    dialog->child<Button>("btn_retry")->onClick = [this] { btnRetryCallback(); };
    LanguageUtils::setLblStringByRc(dialog->child("pnl_score"), "Text_1", "strSingleResultScore");
    LanguageUtils::setLblStringByRc(dialog->child("pnl_combo"), "Text_1", "strSingleResultCombo");
    // The layout's scales are kept before any animation changes them, as `popIn` needs them again
    // on each opening.
    for (std::size_t i = 0; i < starScales_.size(); ++i) {
        if (const Node* star = dialog->child("pnl_star")->findChild(starName(i)))
            starScales_[i] = star->scaleX();
    }
    return true;
}

// --- What it shows

void WinMsgBox::setState(bool win, int combo, int score, int stars, bool perfect) {
    showOutcome(win, perfect);
    showFigures(combo, score);
    showRecord(combo);
    // The next button is left for a win outside endless and match play.
    setBtnMode(!win || Global::gMode == GameMode::Endless || Global::gMode == GameMode::Match);
    stars_ = stars;
}

void WinMsgBox::showOutcome(bool win, bool perfect) {
    const Outcome& outcome = win ? kWon : kLost;
    auto* light = dialog->child<Sprite>("win_light");
    light->setImage(outcome.light, ImageSource::Frame);
    light->setOpacity(outcome.lightOpacity);
    dialog->child("win_light2")->setOpacity(outcome.glowOpacity);
    dialog->child<Sprite>("win_circle")->setImage(outcome.ball, ImageSource::Frame);
    dialog->child("pnl_star")->setVisible(win);
    dialog->child("txt_level")->setVisible(false);
    resultSound_ = outcome.sound;

    auto* banner = dialog->child<Sprite>("win_win");
    const char* wonImage = perfect ? "kelto_win_perfect" : "kelto_win_win";
    LanguageUtils::setSpriteForMuiltLanguage(banner, win ? wonImage : "kelto_win_lose");
    banner->setScale(1);
    banner->setPosition(kBannerPos);
}

void WinMsgBox::showFigures(int combo, int score) {
    auto* count = dialog->child<Text>("pnl_score/txt_score");
    // If the result is set again during the count, the old tween would go on writing to the same
    // label.
    count->stopAllActions();
    count->setText("0");
    // The tween runs on the label, so the captured pointer stays valid; the cast drops the
    // fraction, so whole numbers are shown.
    count->run(act::tween(kCountSeconds, 0, static_cast<float>(score),
                          [count](float value) { count->setText(std::to_string(static_cast<int>(value))); }));
    showFigure(*dialog->child("pnl_combo"), "txt_combo", combo);

    const FigureRow& row = Global::gMode == GameMode::Endless ? kWithRecord : kWithoutRecord;
    dialog->child("pnl_score")->setPosition(row.scorePos);
    dialog->child("pnl_combo")->setPosition(row.comboPos);
}

void WinMsgBox::showRecord(int combo) {
    const bool endless = Global::gMode == GameMode::Endless;
    // Taken by reference, so a new value goes into the save data and is what the panel shows
    // below. Despite its name the field holds a combo: with a record of 12, a combo of 12 changes
    // nothing and 13 replaces it.
    std::int32_t& record = Global::gameSaveData.endlessBestScore;
    const bool beaten = endless && combo > record;
    if (beaten) {
        record = combo;
        Global::bGameSaveDirty = true;
    }
    auto* mark = dialog->child<Sprite>("win_record_tips");
    LanguageUtils::setSpriteForMuiltLanguage(mark, "kelto_win_new_record");
    mark->setVisible(beaten);

    Node* panel = dialog->child("pnl_record");
    showFigure(*panel, "txt_record", record);
    panel->setPosition(kRecordPos);
    panel->setVisible(endless);
}

void WinMsgBox::setBtnMode(bool hideNext) {
    const ButtonRow& row = hideNext ? kTwoButtons : kThreeButtons;
    dialog->child("btn_next")->setVisible(!hideNext);
    for (const auto& [name, position] :
         {std::pair{"btn_return", row.returnPos}, {"btn_retry", row.retryPos}}) {
        dialog->child(name)->setPosition(position);
        dialog->child(name)->setScale(row.scale);
    }
}

float WinMsgBox::getChildrenWidth(const Node* node) {
    float width = 0;
    for (const Node* child : node->children()) width += child->size().width;
    return width;
}

// --- Animation

void WinMsgBox::showStar() {
    const Node* row = dialog->child("pnl_star");
    if (!row->isVisible()) return;
    for (std::size_t i = 0; i < starScales_.size(); ++i) {
        // All the stars are looked up before any is touched, so a layout that lacks one is left as
        // it is.
        if (!row->findChild(starName(i))) return;
    }
    for (std::size_t i = 0; i < starScales_.size(); ++i) {
        Node& star = *row->findChild(starName(i));
        star.stopAllActions();
        star.setVisible(false);
        // With two stars earned, the first pops in after 0.2 s, the second after 0.6 s and the
        // third stays hidden. `cmp_less` compares signed with unsigned by value, so a negative
        // count shows none.
        if (std::cmp_less(i, stars_)) popIn(star, 0.2f + 0.4f * static_cast<float>(i), starScales_[i]);
    }
}

void WinMsgBox::open() {
    MsgBox::open();
    dialog->child("win_light")->run(act::forever(act::rotateBy(kSecondsPerLightTurn, 360)));
    showStar();
    // `showRecord` has already decided, through the mark's visibility, whether there is a new
    // record to stamp.
    if (Node* mark = dialog->child("win_record_tips"); mark->isVisible()) stampOn(*mark);
    dialog->child("win_circle")
        ->run(act::forever(act::sequence(act::moveTo(1, kBallHigh), act::moveTo(1, kBallLow))));
    if (!resultSound_.empty()) SoundManager::playEffect(resultSound_);
}

void WinMsgBox::close() {
    MsgBox::close();
    // These two run for ever; left going, they would add to those started by the next `open`.
    dialog->child("win_light")->stopAllActions();
    dialog->child("win_circle")->stopAllActions();
}

// --- Buttons

void WinMsgBox::btnReturnCallback() {
    notify(onReturn);
}

void WinMsgBox::btnNextCallback() {
    leaveBy(onNext);
}

void WinMsgBox::btnRetryCallback() {
    leaveBy(onRetry);
}

void WinMsgBox::leaveBy(const Callback& action) {
    // Without a callback the dialog stays open, since closing it would leave nothing to follow.
    // Otherwise the callback runs before the dialog closes.
    if (!action) return;
    notify(action);
    close();
}
