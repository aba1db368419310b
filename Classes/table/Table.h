#pragma once

#include <array>
#include <vector>

#include "Classes/table/BallNum.h"
#include "Classes/table/Calc.h"
#include "Classes/table/Physics.h"
#include "Classes/table/TableInfo.h"
#include "engine/scene/Node.h"

class Ball;
class CueBall;

namespace engine {
class Sprite;
class TouchListener;
struct Touch;
}  // namespace engine

/// The pool table: its picture, its balls and the physics that moves them. It strikes the cue ball, steps the
/// world until every ball rests, turns touches into aiming gestures and keeps a ball in hand on legal spots.
///
/// Positions are play-area pixels, the frame of `ballLayer`. The rule must be set before a table is made.
class Table : public engine::Node {
public:
    ~Table() override;
    static Table* create();
    bool init() override;

    // --- Look

    static std::vector<TableInfo> getPoolTableList();
    static std::vector<TableInfo> getSnkTableList();
    void loadTexture(const TableInfo& info);
    void loadTexture(const std::string& file, TableType type, engine::Rect play, engine::Rect frame);
    const TableInfo& getTableInfo() const { return info_; }
    void adjustPocketShadow();
    void getPocketShadowCoord(Calc::PocketCentres& positions) const;
    /// Outlines the bodies of the world, for debugging.
    void drawPhysicsWorld();

    // --- Balls

    /// Null when the ball's picture is missing.
    Ball* addBall(BallNum number, engine::Vec2 position);
    /// When there is a cue ball already, this only changes where it returns on a reset.
    CueBall* addCueBall(engine::Vec2 position);
    /// Stops the shot and puts every ball back at its home.
    void reset();
    /// Where the cue ball starts under the current rule.
    engine::Vec2 getSpotPos() const;
    /// The nearest place that the rules allow for the cue ball in hand.
    engine::Vec2 getCorrectSpotPos(engine::Vec2 position) const;
    /// Whether a ball there, in metres, would cross a cushion or touch a ball other than `except`.
    bool isOverlap(engine::Vec2 metres, const Ball* except) const;
    /// Takes the first free spot to the left of `position`, or else to the right, below or above.
    void setBallPosNoOverlap(Ball* ball, engine::Vec2 position);

    // --- Shot

    /// `spin` is the cue tip's offset from the ball's centre in metres: x to the right, y up.
    void shootBall(float force, float angle, engine::Vec2 spin);
    void ballRun();
    void ballStop();
    void update(float seconds) override;

    // --- Touch

    /// Switches aiming by touch; a touch in progress ends.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    float calcAngleForTouch(const engine::Touch& touch) const;
    float calcAngleIncFromStartTouch(const engine::Touch& touch) const;
    float calcAngleIncFromPrevTouch(const engine::Touch& touch) const;

    engine::Callback ballRunCallback;
    engine::Callback ballStopCallback;  ///< Runs inside `update`.
    engine::Callback resetCallback;
    engine::Callback touchBeganCallback;
    std::function<void(float turnSinceTouchBegan)> dragAngleCallback;
    std::function<void(float angleOfTap)> tapAngleCallback;
    engine::Callback touchEndedCallback;

    /// Its origin and size are those of the play area. The parent of the picture and the balls.
    engine::Node* ballLayer = nullptr;
    engine::Sprite* tableImage = nullptr;
    /// Every ball in the order added, the cue ball and potted ones included. The scene owns them.
    std::vector<Ball*> balls;
    CueBall* cueBall = nullptr;
    Physics physics;
    bool bRunning = false;
    bool bTouching = false;

private:
    void layMarkings();
    void adopt(Ball* ball);
    void bindCueBallPlacement();
    void bindTouchEvent();
    float angleFromCueBall(engine::Vec2 screenPoint) const;

    TableInfo info_;
    std::array<engine::Sprite*, Calc::kPocketCount> pocketShadows_{};
    engine::Sprite* markings_ = nullptr;
    engine::TouchListener* touchListener_ = nullptr;
    bool isTap_ = true;
};
