#pragma once

/// A ball's number: 0 is the cue ball, 1 to 15 the object balls. In snooker 1 is a red and 2 to 7 are the
/// colours by value.
using BallNum = int;

inline constexpr BallNum kCueBallNum = 0;
inline constexpr BallNum kEightBallNum = 8;
inline constexpr BallNum kNineBallNum = 9;
inline constexpr BallNum kLastBallNum = 15;

/// A group of 8-ball.
enum class BallType { Solids = 0, Stripes = 1, Open = 2 };

inline constexpr int kBallsPerGroup = 7;

/// `Open` for the cue ball and the eight, which belong to neither group.
constexpr BallType groupOf(BallNum number) {
    if (number == kCueBallNum || number == kEightBallNum) return BallType::Open;
    return number < kEightBallNum ? BallType::Solids : BallType::Stripes;
}
