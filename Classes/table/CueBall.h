#pragma once

#include "Classes/table/Ball.h"

class Cue;
class SightLine;
struct SightInfo;

namespace engine {
class TouchListener;
struct Touch;
}  // namespace engine

/// The ball of number 0. It carries the cue, the aiming line and the hints for aiming and for ball in hand,
/// and reports the drags that place it.
class CueBall : public Ball {
public:
    enum class TipsMode {
        None = 0,       ///< The balls are running.
        Aiming = 1,     ///< Cue and aiming line.
        Turning = 2,    ///< The same with the hint that the aim turns.
        InHand = 3,     ///< The same with the hint that the ball may be dragged.
        Dragging = 4,   ///< On a free spot.
        Forbidden = 5,  ///< Dragged onto another ball.
    };

    static CueBall* create(float radius, engine::Vec2 position, Physics* physics);

    void addOns(engine::Node* layer) override;
    void setOrder(bool sunk) override;
    void updateLight() override;

    void bindEvent();
    /// Switches placing by touch; a drag in progress ends.
    void setEnabled(bool enabled);
    void setTipsMode(TipsMode mode);
    /// Points cue and aiming line. Does nothing during a stroke.
    void updateSightAngle(const SightInfo& info);

    engine::Callback placeBeganCallback;
    std::function<void(const engine::Touch&)> placeMovedCallback;
    engine::Callback placeEndedCallback;

    // Siblings of the ball, null until `addOns`.
    Cue* cue = nullptr;
    SightLine* sightLine = nullptr;
    engine::Sprite* rotateTips = nullptr;
    engine::Sprite* moveTipsAnim = nullptr;
    engine::Sprite* moveTipsCircle = nullptr;
    engine::Sprite* moveTipsForbid = nullptr;

    TipsMode tipsMode = TipsMode::None;
    bool bDragging = false;
    float angle = 0;          ///< The aim last shown, in radians.
    bool bCueFollows = true;  ///< Off from the hit to the stroke's end, so that the cue stays behind.

private:
    void addTips(engine::Node* layer);
    void pointCue();
    void pointRotateTips();
    void endDrag();

    engine::TouchListener* touchListener_ = nullptr;
};
