/*
 * Turns touches and keys into selection changes and ball moves while the editor is in edit mode. A
 * finger drag and a held arrow key share one path: `beginMove` notes where the leading ball is,
 * `moveBall` runs for each step, and `endMove` records the result, so a whole gesture makes one
 * history entry. `dragState` tells a tap, which changes the selection, from a drag.
 */
#include <algorithm>
#include <limits>

#include "Classes/rules/GMEditor.h"
#include "Classes/table/Ball.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "engine/input/EventHub.h"

using namespace engine;

namespace {

/// A touch on a ball that stays within this many pixels is a tap.
constexpr float kTapReach = 20;
constexpr char kKeyMoveKey[] = "move_ball";
constexpr float kSecondsPerKeyStep = 0.05f;
// At 20 steps a second a held key moves the balls 10 pixels a second, or 100 with Control.
constexpr float kKeyStep = 0.5f;
constexpr float kFastKeyStep = 5;

/// Zero for any other key.
Vec2 arrowDirection(Key key) {
    switch (key) {
        case Key::Up: return {0, 1};
        case Key::Down: return {0, -1};
        case Key::Left: return {-1, 0};
        case Key::Right: return {1, 0};
        default: return {};
    }
}

/// Also finds a ball in the gutter.
bool isUnder(const Ball& ball, const Touch& touch) {
    return ball.isVisible() &&
           ball.parent()->toLocal(touch.location).distanceTo(ball.position()) <= ball.radius;
}

}  // namespace

// --- The selection

void GMEditor::selectBall(Ball* ball) {
    // A ball listed twice would move twice as far at each step.
    if (mode != Mode::Edit || std::ranges::count(selection, ball) > 0) return;
    selection.push_back(ball);
    showSelection();
}

bool GMEditor::unselectBall(Ball* ball) {
    // The last selected ball cannot be removed, as moves need a leading one. The erase comes last,
    // so it does not run when the other tests refuse.
    if (mode != Mode::Edit || selection.size() <= 1 || std::erase(selection, ball) == 0) return false;
    showSelection();
    return true;
}

void GMEditor::showSelection() {
    // Hints are cleared before the mode is checked, so leaving edit mode removes them too.
    for (Ball* ball : ballsByNumber) ball->hideTargetHint();
    if (mode != Mode::Edit) return;
    for (Ball* ball : selection) ball->showTargetHint(false);
}

void GMEditor::moveBall(const std::vector<Ball*>& balls, Vec2 delta) {
    if (!isIdle()) return;
    for (Ball* ball : balls) {
        if (ball->bOnTable) ball->setBallPosition(ball->position() + delta);
    }
    checkOverlap();
    GameUI& driver = *GameUI::getInstance();
    // The cue ball or a ball in its path may have moved, so the aim is worked out again.
    driver.updateSight(driver.angle);
}

void GMEditor::beginMove() {
    dragState = DragState::Moving;
    dragStart = selection.front()->position();
}

void GMEditor::endMove() {
    const float moved = selection.front()->position().distanceTo(dragStart);
    // A gesture that ends where it began adds no entry.
    if (isIdle() && moved > std::numeric_limits<float>::epsilon()) recordAllBallPos();
}

// --- Touch

void GMEditor::bindSelectEvent() {
    selectListener = events().listenToTouches(table()->ballLayer);
    selectListener->swallows = true;
    selectListener->onBegan = [this](const Touch& touch) { return beginTouch(touch); };
    selectListener->onMoved = [this](const Touch& touch) { moveTouch(touch); };
    selectListener->onEnded = selectListener->onCancelled = [this](const Touch&) { endTouch(); };
}

bool GMEditor::beginTouch(const Touch& touch) {
    // Touches on the header are refused, so that its buttons can have them.
    if (!canEdit() || header->containsWorldPoint(touch.location)) return false;
    const auto found =
        std::ranges::find_if(ballsByNumber, [&](const Ball* ball) { return isUnder(*ball, touch); });
    if (found == ballsByNumber.end()) {
        // A touch beside the balls drags the selection at once; on a ball it first has to leave
        // the tap range.
        beginMove();
    } else {
        dragState = DragState::Pressed;
        touchedBall = *found;
    }
    return true;
}

void GMEditor::moveTouch(const Touch& touch) {
    if (dragState == DragState::Pressed) {
        if (touch.start.distanceTo(touch.location) <= kTapReach) return;
        beginMove();
    }
    moveBall(selection, touch.delta());
}

void GMEditor::endTouch() {
    if (dragState == DragState::Moving) return endMove();
    // Without Control the list is emptied, so `unselectBall` fails and the tapped ball becomes the
    // sole selection. With Control the tap toggles the ball, except that a sole selected ball
    // stays.
    if (!ctrlDown) selection.clear();
    if (!unselectBall(touchedBall)) selectBall(touchedBall);
}

// --- Keys

void GMEditor::bindKeyListener() {
    KeyListener* keys = events().listenToKeys(header);
    keys->onPressed = [this](Key key) { pressKey(key); };
    keys->onReleased = [this](Key key) { releaseKey(key); };
}

void GMEditor::pressKey(Key key) {
    // Tracked before the editing check, so the flag is right when editing starts.
    if (key == Key::Control) ctrlDown = true;
    const Vec2 direction = arrowDirection(key);
    if (direction.isZero() || !canEdit()) return;
    // A second arrow key during a move keeps the first starting point.
    if (!header->isScheduled(kKeyMoveKey)) beginMove();
    header->schedule(kKeyMoveKey, {.interval = kSecondsPerKeyStep}, [this, direction](float) {
        // Control is read at each step, so it changes the speed of a key already held.
        moveBall(selection, direction * (ctrlDown ? kFastKeyStep : kKeyStep));
    });
}

void GMEditor::releaseKey(Key key) {
    if (key == Key::Control) ctrlDown = false;
    // Without a move under way, `endMove` would compare with an old starting point.
    if (arrowDirection(key).isZero() || !header->isScheduled(kKeyMoveKey)) return;
    header->unschedule(kKeyMoveKey);
    endMove();
}
