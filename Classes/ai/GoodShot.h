#pragma once

#include "engine/core/Geometry.h"

class Ball;

enum class ShotKind {
    Fallback = 0,     ///< Nothing better was found.
    Direct = 1,       ///< The cue ball pots the ball it hits.
    Combination = 2,  ///< A chain of two or three balls ends in a pot.
    Touch = 3,        ///< A straight safety that only hits a target ball.
    Cushion = 4,      ///< The same off one cushion, or off two at a corner.
};

/// A shot that a computer player considers or has chosen. Lengths are physics units (pixels / 32) unless a
/// field says otherwise. The default value is the empty shot, which a search returns when it finds nothing.
struct GoodShot {
    static constexpr int kNoPocket = -1;

    /// Where the cue ball is sent. For a cushion shot it lies beyond the cushion: only its direction counts.
    engine::Vec2 aimPoint;
    /// Minus the cosine of the cut angle: -1 is a full hit, 0 a graze.
    float cut = 0;
    /// The object ball's way to the pocket for a pot, the cue ball's way to the contact for a touch.
    float distance = 0;
    ShotKind kind = ShotKind::Fallback;
    /// 5 to 100 once it is set.
    float force = 0;
    /// The cue-tip point, within the unit disc.
    engine::Vec2 shotPoint;
    /// Pixels. Where the cue ball is put first when it is in hand.
    engine::Vec2 cueBallPos;
    /// How much the online opponent likes the shot.
    float value = 0;
    int pocket = kNoPocket;
    /// The ball that is potted or touched.
    Ball* objectBall = nullptr;
    /// The ball that the cue ball meets first in a pot.
    Ball* firstBall = nullptr;
};
