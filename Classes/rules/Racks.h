#pragma once

#include <vector>

#include "Classes/table/BallNum.h"
#include "engine/core/Geometry.h"

/// Where one ball stands at the start of a game, in play-area pixels.
struct RackSpot {
    BallNum number = kCueBallNum;
    engine::Vec2 position;
};

/// The object balls of a game, laid out for the current table geometry.
using Rack = std::vector<RackSpot>;

inline constexpr BallNum kRedNum = 1;
inline constexpr BallNum kYellowNum = 2;
inline constexpr BallNum kBlackNum = 7;

Rack eightBallRack();
Rack nineBallRack();
/// The colours from yellow to black, then the reds.
Rack snookerRack();
