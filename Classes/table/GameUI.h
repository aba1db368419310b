#pragma once

#include "Classes/table/CueBall.h"
#include "Classes/table/SightInfo.h"
#include "engine/core/Callback.h"

class BallThumb;
class Basket;
class ForceBar;
class GameScene;
class GMBase;
class GMHelp;
class MsgBoxShotPoint;
class ShotPointBtn;
class Table;
class Tuning;

/// The shot driver. Every change of aim, force and spin goes through it, from a person's controls and from
/// the computer alike; it draws the aiming line, strikes, and fills `Global::gs` while the balls run.
///
/// There is one for the process. It owns nothing: its pointers are those of the latest match.
class GameUI {
public:
    static GameUI* getInstance();

    /// Wires the driver to a new match, once the screen has its manager, table and controls.
    void init(GameScene* gameScene);
    /// Drops the pointers if they belong to this table, which is ending.
    void forget(const Table* endingTable);

    // --- Force and spin

    void setForce(float value);
    /// With nothing to animate, `done` runs at once.
    void setForceWithAnimation(float value, engine::Callback done = {});
    void stopForceAnimation();
    /// A point of the unit disc, as seen on the ball; one outside it moves onto the rim.
    void setShotPoint(engine::Vec2 point);

    // --- Aim. Angles are radians and positions play-area pixels.

    void setSightAngle(float radians);
    void setSightAngleForIncOfStart(float turn) { setSightAngle(startAngle + turn); }
    void setSightAngleForIncOfPrev(float turn) { setSightAngle(angle + turn); }
    void setSightAngleForPos(engine::Vec2 position) { setSightAngle(calcAngleForPos(position)); }
    float calcAngleForPos(engine::Vec2 position) const;

    /// Turns the shorter way round. With nothing to animate, `done` runs at once.
    void setSightAngleWithAnimation(float radians, engine::Callback done = {});
    void setSightAngleForIncOfStartWithAnimation(float turn, engine::Callback done = {});
    void setSightAngleForIncOfPrevWithAnimation(float turn, engine::Callback done = {});
    void setSightAngleForPosWithAnimation(engine::Vec2 position, engine::Callback done = {});
    void stopSightAngleAnimation();

    // A turning gesture, as the controls report it.
    void adjustSightBegan();
    void adjustSightForIncOfStart(float turn) { setSightAngleForIncOfStart(turn); }
    void adjustSightForIncOfPrev(float turn) { setSightAngleForIncOfPrev(turn); }
    void adjustSightForPos(engine::Vec2 position) { setSightAngleForPos(position); }
    void adjustSightEnded(float target);

    /// The object ball nearest to the cue ball, or null.
    Ball* getNearestBall() const;
    void takeAimToNearestBall();

    // --- Aiming line

    void getSightInfo(SightInfo* info, float radians) const;
    /// Pixels to the first ball in line; infinite, and `*ball` null, when there is none.
    float findSightPosBall(Ball** ball, float radians) const;
    /// Pixels to the cushion, and the direction after the bounce.
    float findSightPosCushion(engine::Vec2* bounce, float radians) const;
    bool isWrongTargetBall(const Ball* ball) const;
    void updateSight(float radians);

    // --- Turn

    /// Switches the person's controls, and the placing of a ball in hand.
    void setTouchEnabled(bool enabled);
    void setCueBallTipsMode(CueBall::TipsMode mode);
    /// Brings the cue ball back for ball in hand.
    void resetCueBall();
    void resetTable();
    /// Plays the stroke; the ball leaves 0.1 s later. Does nothing without force.
    void shootBall();
    /// Drops a shot that has not left yet: the animations of aim and force, the stroke and the force itself.
    void cancelShot();
    /// Reports balls that already touch the cue ball ahead of the aim, which the world would not.
    void fixCollision();
    void bindCollisionEvent();

    GameScene* scene = nullptr;
    Table* table = nullptr;
    CueBall* cueBall = nullptr;
    Tuning* tuning = nullptr;
    ForceBar* forceBar = nullptr;
    engine::Node* header = nullptr;
    Basket* basket = nullptr;
    BallThumb* aimThumb = nullptr;
    MsgBoxShotPoint* shotPointBox = nullptr;
    ShotPointBtn* shotPointBtn = nullptr;
    GMBase* gm = nullptr;

    float startAngle = 0;  ///< The aim when the current gesture began.
    float angle = 0;
    float force = 0;
    engine::Vec2 shotPoint;  ///< The cue tip's offset from the ball's centre, in metres.

private:
    GameUI() = default;

    /// Null in every other mode.
    GMHelp* tutorial() const;
    void bindAimingGestures();
    void setControlsEnabled(bool enabled);
    void onBallsStopped();
};
