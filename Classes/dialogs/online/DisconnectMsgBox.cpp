/*
 * Runs one countdown row per absent player and shuts the box when the last count ends.
 * setPlayerDisconnect names a row and starts its timer in `timers_`; each tick rewrites the
 * seconds, and at zero the row ends through setPlayerConnect, just as when the player returns.
 * Rows are found by name under the panel and made on demand, so init, which creates the panel and
 * the card, must come first. Starting a count does not open the box; open is a separate call.
 */
#include "Classes/dialogs/online/DisconnectMsgBox.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/platform/Tool.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kFontSize = 36;
constexpr float kWordGap = 20;
constexpr float kRowPitch = 50;
constexpr Size kNominalSize{800, 200};
// Points above the panel's centre.
constexpr float kSpinnerRise = 130;
constexpr float kCardRise = 58;
constexpr float kCardMargin = 50;
constexpr float kCardHeight = 310;

std::string rowName(int index) {
    return fmt::format("lbl{}", index);
}

Label* highlighted(Label* label, const std::string& name) {
    label->setName(name);
    label->setTextColor(colors::kYellow);
    return label;
}

}  // namespace

Sprite* DisconnectMsgBox::createBox() {
    Sprite* box = Sprite::fromFile("local/kelto_toast_back0.png");
    box->setSlice({15, 15, 3, 3});
    box->setSize({800, 350});
    return box;
}

bool DisconnectMsgBox::init() {
    if (!MsgBox::init()) return false;
    setModal(true);
    bAnimated = false;
    bNativeAdWanted = false;
    nativeAdKind = NativeAdKind::Disconnect;

    Node* panel = Node::create();
    panel->setSize(size());
    setDialog(panel);
    dialogSize = kNominalSize;
    dialogScale = 1;  // The panel spans the screen, but its rows always fit.

    card_ = Sprite::fromFrame("kit_panel.png");
    card_->setSlice({44, 44, 72, 152});
    card_->setPosition(size().center() + Vec2{0, kCardRise});
    panel->addChild(card_, -1);
    return true;
}

void DisconnectMsgBox::onEnter() {
    MsgBox::onEnter();
    // Runs each task at once on entering, so the rows need not wait for their next tick.
    for (auto& [index, timer] : timers_) timer.runTaskOnce();
}

void DisconnectMsgBox::open() {
    MsgBox::open();
    // Clears the earlier spin first, so that opening twice does not stack two rotations.
    getLoadingSprite()->stopAllActions();
    getLoadingSprite()->run(act::forever(act::rotateBy(1, 360)));
    setVisible(true);
}

void DisconnectMsgBox::close() {
    MsgBox::close();
    getLoadingSprite()->stopAllActions();
    setVisible(false);
}

void DisconnectMsgBox::setPlayerDisconnect(int index, const std::string& name, int seconds,
                                           const Callback& onTimeout) {
    setPlayerName(index, name);
    countDown(index, seconds, onTimeout);
}

// The count is stopped before the test, or this row would itself keep the box open. With rows 0
// and 1 counting, ending 1 leaves the box up, and ending 0 then closes it.
void DisconnectMsgBox::setPlayerConnect(int index) {
    stopCountDown(index);
    if (std::ranges::none_of(timers_, [](const auto& entry) { return entry.second.isScheduled(); })) close();
}

void DisconnectMsgBox::setPlayerName(int index, const std::string& name) {
    getLblNode(index)->child<Label>("name")->setText(name);
    updateLblNodeSize(index);
}

// What is left comes from the elapsed time, not from a tally of ticks, so a late tick does no
// harm: of 30 seconds, 12.6 elapsed rounds to 13 and shows 17.
void DisconnectMsgBox::countDown(int index, int seconds, const Callback& onTimeout) {
    getLblNode(index)->setVisible(true);
    showSeconds(index, seconds);
    const auto tick = [this, index, seconds, onTimeout](double elapsed) {
        const int left = seconds - static_cast<int>(std::lround(elapsed));
        showSeconds(index, left);
        if (left > 0) return;
        // The row ends before the callback runs; the other way round, a new count started by the
        // callback for this index would be stopped again.
        setPlayerConnect(index);
        notify(onTimeout);
    };
    MyTimer& timer = timers_[index];
    timer.name = fmt::format("msgbox_{}", index);
    timer.schedule(tick, 0, 1, 0, MyTimer::Mode::CountUp);
}

void DisconnectMsgBox::stopCountDown(int index) {
    getLblNode(index)->setVisible(false);
    timers_[index].unschedule();
}

// Uses find because operator[] would add a timer for an index that was only asked about.
bool DisconnectMsgBox::isCountDown(int index) const {
    const auto found = timers_.find(index);
    return found != timers_.end() && found->second.isScheduled();
}

void DisconnectMsgBox::showSeconds(int index, int seconds) {
    getLblNode(index)->child<Label>("time")->setText(std::to_string(seconds));
}

// A new row starts hidden, so that setting a name does not show it; countDown does.
Node* DisconnectMsgBox::getLblNode(int index) {
    if (Node* found = dialog->findChild(rowName(index))) return found;

    Node* row = Node::create();
    row->setName(rowName(index));
    row->setTag(index);
    row->setVisible(false);
    // The name comes in the system's font, which has more scripts; "00" keeps room for the count.
    for (Label* word :
         {Tool::createLabel(LanguageUtils::getRcString("strDisConnect1"), Fonts::kRegular, kFontSize),
          highlighted(Label::create("player1", Fonts::kSystem, kFontSize), "name"),
          Tool::createLabel(LanguageUtils::getRcString("strDisConnect2"), Fonts::kRegular, kFontSize),
          highlighted(Label::create("00", Fonts::kRegular, kFontSize), "time")}) {
        word->setAnchor({0, 0});
        row->addChild(word);
    }
    // The row must be attached before it is laid out: updateLblNodeSize looks it up through
    // getLblNode, which would otherwise build another row, without end.
    dialog->addChild(row);
    updateLblNodeSize(index);
    return row;
}

bool DisconnectMsgBox::isLblNodeExist(int index) const {
    return dialog->findChild(rowName(index)) != nullptr;
}

// Sets the words side by side, each followed by a gap, then centres the row. Widths of 100, 80,
// 120 and 40 make 420 with the gaps, and the card needs 520. Row 0 sits 25 below the centre and
// row 1 sits 25 above. The card only grows, so a short row cannot make it too narrow for a longer
// one.
void DisconnectMsgBox::updateLblNodeSize(int index) {
    Node* row = getLblNode(index);
    float width = 0;
    for (Node* word : row->children()) {
        word->setPosition({width, 0});
        width += word->size().width + kWordGap;
    }
    row->setPosition(dialog->size().center() +
                     Vec2{-width / 2, kRowPitch * (static_cast<float>(index) - 0.5f)});
    dialogSize.width = width;
    card_->setSize({std::max(card_->size().width, width + 2 * kCardMargin), kCardHeight});
}

// Made on first use and then found by name. It hangs on the box itself, one layer above the panel.
Sprite* DisconnectMsgBox::getLoadingSprite() {
    constexpr char kName[] = "loading";
    if (auto* found = findChild<Sprite>(kName)) return found;
    Sprite* spinner = createLoading();
    spinner->setName(kName);
    spinner->setPosition(dialogPos + Vec2{0, kSpinnerRise});
    addChild(spinner, dialog->zOrder() + 1);
    return spinner;
}
