#pragma once

#include "engine/core/Geometry.h"

class Ball;

/// The line takes the balls for slightly smaller than they are, since the finest graze moves nothing.
inline constexpr double kSightRadiusShare = 0.99489489;

/// What the aiming line shows for one angle: where the cue ball first touches something, and where it and
/// the ball it meets go from there. Positions and lengths are play-area pixels.
struct SightInfo {
    float angle = 0;
    Ball* targetBall = nullptr;  ///< Null when the cushion comes first.
    bool bWrongTarget = false;
    engine::Vec2 ghostPos;  ///< The cue ball's centre at the contact.
    float distance = 0;     ///< From the cue ball to `ghostPos`.
    engine::Vec2 cueBallDir;
    float cueBallLen = 0;
    engine::Vec2 objectDir;
    float objectLen = 0;
};
