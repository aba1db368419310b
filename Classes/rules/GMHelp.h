#pragma once

#include <array>
#include <limits>
#include <string>

#include "Classes/rules/GMBase.h"

namespace engine {
class Label;
}

class LineNode;

/// The tutorial, which teaches one shot. A guide line shows a pot of ball 1; an arrow at the cue ball shows
/// which way to turn until the aim snaps onto the guide, and then an arrow at the power bar asks for the
/// stroke. A miss starts the lesson again. The shot driver moves it from step to step.
class GMHelp : public GMBase {
public:
    explicit GMHelp(GameScene* scene);

    void initGame() override;
    void juge() override;
    void rack() override;
    void initPlayer() override;

    /// Finds the guide shot and draws it.
    void drawLine();
    void clearLine();
    /// The aiming step.
    void updateRotateArrow();
    /// Shrinks the turning arrow when the aiming line is shorter than it, in pixels.
    void fitRotateArrow(float aimDistance);
    /// The stroke step.
    void setForceMode();
    /// While the balls run.
    void hideAllExt();
    void setLblString(const std::string& text);

    float targetAngle = std::numeric_limits<float>::max();  ///< Of the guide shot, in radians.

private:
    void startLesson();
    engine::Vec2 findGhostBall();

    // Nodes of the scene, made on first use.
    LineNode* guideLine = nullptr;
    engine::Sprite* rotateArrow = nullptr;
    engine::Sprite* forceArrow = nullptr;
    engine::Label* tipsLabel = nullptr;
    std::array<engine::Vec2, 6> pockets{};
};
