/*
 * Connects the header's buttons to the editor's actions and carries those actions out. Actions
 * that change the layout end in `recordAllBallPos` or `setAllBallPos`, and both lead to
 * `switchListener`, which sets the usable buttons from the cursor, the level and the mode.
 * `addButtons` must run before the rest, since it loads the header in which the buttons are looked
 * up.
 */
#include <fmt/core.h>

#include <algorithm>

#include "Classes/rules/GMEditor.h"
#include "Classes/state/Global.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "Classes/ui/UiUtils.h"
#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"

using namespace engine;

void GMEditor::addButtons() {
    header = loadHeader("csb/HeaderEditor.csb");
    // Wraps a placing method so that each preset is one history entry followed by a message. The
    // name is kept as a bare pointer, which holds because string literals are passed.
    const auto layOut = [this](void (GMEditor::*place)(), const char* name) {
        return [this, place, name] {
            (this->*place)();
            recordAllBallPos();
            showMessage(fmt::format("Place Balls: {}", name));
        };
    };
    bindButton("btn_backward", [this] { stepBack(); });
    bindButton("btn_forward", [this] { stepForward(); });
    bindButton("btn_prev_level", [this] { changeLevel(-1); });
    bindButton("btn_next_level", [this] { changeLevel(1); });
    bindButton("btn_8", layOut(&GMEditor::putBallsUS8, "US-8"));
    bindButton("btn_9", layOut(&GMEditor::putBalls9, "9-BALL"));
    bindButton("btn_clear", layOut(&GMEditor::potAllBalls, "All Potted"));
    bindButton("btn_edit", [this] { toggleMode(); });
    bindEditButton("btn_switch", [this] { potOrRestoreSelection(); });
    bindEditButton("btn_select", [this] { toggleSelectAll(); });
    // On entering, the screen replaces every button's touch function by the click sound.
    header->scheduleOnce("bindRoles", 0, [this] {
        bindRoleButton("btn_forbid", BallRole::Forbid, colors::kBlue);
        bindRoleButton("btn_no_pot", BallRole::NoPot, colors::kBlue);
        bindRoleButton("btn_object", BallRole::Object, colors::kGreen);
    });
    bindButton("btn_output", [this] {
        // The text is read from the balls' present positions, which mean nothing as a layout while
        // they roll.
        if (!isIdle()) return;
        const std::string text = composeLevel();
        logLine(text);
        display().setClipboardText(text);
    });
    // Going back during a shot stops it, also from the first snapshot.
    table()->ballRunCallback = [this] { enableButton("btn_backward", true); };
}

void GMEditor::bindButton(std::string_view name, Callback action) {
    header->child<Button>(name)->onClick = std::move(action);
}

void GMEditor::bindEditButton(std::string_view name, Callback action) {
    bindButton(name, [this, action = std::move(action)] {
        // Checked at the click, not at binding. The enabled state set by `switchListener` covers
        // the mode, but not a running shot.
        if (canEdit()) action();
    });
}

void GMEditor::bindRoleButton(std::string_view name, BallRole role, Color pressedTint) {
    auto* button = header->child<Button>(name);
    // The handler in place is captured before it is replaced and still called first, so the click
    // keeps its sound.
    button->onTouch = [this, role, pressedTint, playClick = button->onTouch](TouchPhase phase) {
        notify(playClick, phase);
        if (!canEdit()) return;
        switch (phase) {
            case TouchPhase::Began:
                // Holding the button shows which balls have the role now. Release and cancel both
                // reach `checkOverlap`, which paints over the tint.
                for (Ball* ball : roleLists_[role]) ball->setColor(pressedTint);
                break;
            case TouchPhase::Moved: break;
            case TouchPhase::Ended: assignRole(role); break;
            case TouchPhase::Cancelled: checkOverlap(); break;
        }
    };
}

void GMEditor::enableButton(std::string_view name, bool enabled) {
    UiUtils::setUsable(header->child<Button>(name), enabled);
}

void GMEditor::switchListener() {
    const bool editing = mode == Mode::Edit;
    GameUI& driver = *GameUI::getInstance();
    Global::gs.bBallInHand = false;
    driver.setTouchEnabled(true);
    // Passing the unchanged angle works out the aim again for balls that may have moved.
    driver.updateSight(driver.angle);
    // Shots and ball selection exclude each other: one of the two inputs is enabled at a time.
    table()->setEnabled(!editing);
    selectListener->setEnabled(editing);

    const int level = Global::levelSaveData.currentLevel;
    enableButton("btn_backward", cursor > 0);
    // Adding to the cursor avoids `size() - 1`, which would wrap around for an empty history.
    enableButton("btn_forward", cursor + 1 < history.size());
    enableButton("btn_prev_level", level > 0);
    enableButton("btn_next_level", level + 1 < std::ssize(Global::levels));
    for (const char* name : {"btn_switch", "btn_select", "btn_forbid", "btn_no_pot", "btn_object"}) {
        enableButton(name, editing);
    }
    checkOverlap();
    // Editing relies on a selection that is not empty, since moves and toggles use
    // `selection.front()`. In sight mode `selectBall` does nothing, so the cue ball is picked on
    // entering edit mode.
    if (selection.empty()) selectBall(table()->cueBall);
    showSelection();
}

// --- What the buttons do

void GMEditor::stepBack() {
    // A shot is recorded after it ends, so during one the cursor still points to the layout before
    // it. Then the cursor stays and that layout is put back.
    if (isIdle()) {
        if (cursor == 0) return;
        --cursor;
    }
    setAllBallPos();
    showMessage("Backward!");
}

void GMEditor::stepForward() {
    if (cursor + 1 >= history.size()) return;
    ++cursor;
    setAllBallPos();
    showMessage("Forward!");
}

void GMEditor::changeLevel(int step) {
    Global::levelSaveData.currentLevel += step;
    // `rack` clamps the index by way of `currentLevel`, so the message below names the level
    // really loaded.
    rack();
    recordAllBallPos();
    showMessage(fmt::format("load Level {}", Global::levelSaveData.currentLevel + 1));
}

void GMEditor::putBallsUS8() {
    // The home spots that `clearTable` returns the balls to serve as this rack.
    clearTable();
}

void GMEditor::putBalls9() {
    putBallsUS8();
    for (const RackSpot& spot : nineBallRack()) ballsByNumber[spot.number]->setBallPosition(spot.position);
    for (BallNum number = kNineBallNum + 1; number <= kLastBallNum; ++number)
        ballsByNumber[number]->addToBasket();
}

void GMEditor::potAllBalls() {
    clearTable();
    // Counting from 1 leaves the cue ball on the table.
    for (BallNum number = 1; number <= kLastBallNum; ++number) ballsByNumber[number]->addToBasket();
}

void GMEditor::toggleMode() {
    if (!isIdle()) return;
    // The mode has to change first, because `switchListener` reads it.
    mode = mode == Mode::Sight ? Mode::Edit : Mode::Sight;
    switchListener();
    showMessage(mode == Mode::Sight ? "Mode: Sight" : "Mode: Edit");
}

void GMEditor::potOrRestoreSelection() {
    // The leading ball decides for the whole selection. If it is on the table, the selected balls
    // still up are potted and those already potted are skipped; otherwise each selected ball is
    // reset.
    const bool potting = selection.front()->bOnTable;
    for (Ball* ball : selection) {
        if (!potting) {
            resetBall(ball);
        } else if (ball->bOnTable) {
            ball->addToBasket();
        }
    }
    recordAllBallPos();
}

void GMEditor::toggleSelectAll() {
    // Switches between the cue ball and the object balls on the table. If none of those is up, the
    // cue ball is selected again, so the selection is never left empty.
    const bool wantsObjectBalls = selection.front() == table()->cueBall;
    selection.clear();
    for (BallNum number = 1; wantsObjectBalls && number <= kLastBallNum; ++number) {
        if (ballsByNumber[number]->bOnTable) selection.push_back(ballsByNumber[number]);
    }
    if (selection.empty()) selection.push_back(table()->cueBall);
    showSelection();
}

void GMEditor::assignRole(BallRole role) {
    // The selection replaces the role's former balls: if 3 and 5 had it and 5 and 7 are selected,
    // 3 becomes free. The loop walks a copy because `setRole` erases from the list itself.
    for (Ball* ball : std::vector(roleLists_[role])) setRole(ball, BallRole::Free);
    for (Ball* ball : selection) {
        // The cue ball takes no role, as `composeLevel` writes it separately.
        if (ball->number != kCueBallNum) setRole(ball, role);
    }
    checkOverlap();
}
