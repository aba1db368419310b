#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Classes/rules/GMBase.h"
#include "Classes/rules/LevelInfo.h"
#include "Classes/table/Calc.h"
#include "engine/input/Listener.h"

namespace engine {
class Text;
}

/// A tool for laying out challenge levels on the real table. In sight mode the author plays shots; in edit
/// mode the author selects balls, moves them by finger or arrow keys and gives them roles. Every layout is
/// recorded, so that it can be stepped back to, and a layout without overlaps can be put out as text.
class GMEditor : public GMBase {
public:
    enum class Mode { Edit = 0, Sight = 1 };
    /// Each ball's position by number, as fractions of the play area; (0, 0) is off the table.
    using Snapshot = std::array<engine::Vec2, kMaxBalls>;

    explicit GMEditor(GameScene* scene);

    void initGame() override;
    void juge() override;
    /// Loads the current level of the saved progress.
    void rack() override;
    void initPlayer() override;
    /// Starts a new history from the current level.
    void restartGame();

    // --- History

    /// Appends the layout after `cursor`, in place of whatever was ahead.
    void recordAllBallPos();
    /// Lays out the snapshot at `cursor`.
    void setAllBallPos();

    // --- Editing

    /// Brings the buttons and the input in line with the mode and the history.
    void switchListener();
    /// Tints red whatever overlaps a ball or a cushion.
    void checkOverlap();
    void selectBall(Ball* ball);
    /// False when the ball is not selected, or is all that is.
    bool unselectBall(Ball* ball);
    void moveBall(const std::vector<Ball*>& balls, engine::Vec2 delta);
    void putBallsUS8();
    /// The layout as the text of one level record.
    std::string composeLevel() const;
    /// Shrinks a text that is too wide for the header.
    static void setString(engine::Text* label, const std::string& text);
    /// From fractions of the play area to its pixels.
    engine::Vec2 v2v(engine::Vec2 fraction) const;

    std::vector<Snapshot> history;
    std::size_t cursor = 0;
    Mode mode = Mode::Sight;
    std::vector<Ball*> selection;  ///< The first one leads a move.
    bool overlapping = false;

private:
    enum class DragState { Pressed = 0, Moving = 1 };

    void addButtons();
    void bindButton(std::string_view name, engine::Callback action);
    void bindEditButton(std::string_view name, engine::Callback action);
    void bindRoleButton(std::string_view name, BallRole role, engine::Color pressedTint);
    void enableButton(std::string_view name, bool enabled);
    void stepBack();
    void stepForward();
    void changeLevel(int step);
    void putBalls9();
    void potAllBalls();
    void toggleMode();
    void potOrRestoreSelection();
    void toggleSelectAll();
    void assignRole(BallRole role);

    void bindSelectEvent();
    bool beginTouch(const engine::Touch& touch);
    void moveTouch(const engine::Touch& touch);
    void endTouch();
    void bindKeyListener();
    void pressKey(engine::Key key);
    void releaseKey(engine::Key key);
    void beginMove();
    void endMove();
    void showSelection();

    bool isIdle() const;
    bool canEdit() const { return isIdle() && mode == Mode::Edit; }
    static const LevelInfo& currentLevel();
    void clearTable();
    void showHistory();
    void setRole(Ball* ball, BallRole role);
    bool touchesCushion(engine::Vec2 position, float radius) const;
    engine::Vec2 toFraction(engine::Vec2 position) const;

    /// The balls of each role but `Free`, which every other ball has.
    std::map<BallRole, std::vector<Ball*>> roleLists_;
    engine::Node* header = nullptr;
    engine::TouchListener* selectListener = nullptr;
    DragState dragState = DragState::Pressed;
    Ball* touchedBall = nullptr;
    engine::Vec2 dragStart;  ///< Where the leading ball was when the move began.
    bool ctrlDown = false;
    Calc::CushionVertices outline{};
};
