#pragma once

#include <vector>

#include "engine/core/Geometry.h"

/// What a ball means in a challenge level.
enum class BallRole {
    Object = 0,  ///< Green: all of them must be potted.
    Forbid = 1,  ///< Red: the cue ball must not hit it first.
    NoPot = 2,   ///< Black: it must not be potted.
    Free = 3     ///< Yellow: no rule.
};

inline constexpr BallRole kBallRoles[] = {BallRole::Object, BallRole::Forbid, BallRole::NoPot,
                                          BallRole::Free};

/// The picture file of the balls of a role.
const char* ballRoleTexture(BallRole role);

/// One challenge level: where its balls stand and how many shots it allows. Positions are fractions of the
/// play area from its bottom-left corner. It has at most 15 balls besides the cue ball.
struct LevelInfo {
    int maxCues = 1;
    engine::Vec2 cueBallPos;
    std::vector<engine::Vec2> objectBalls;
    std::vector<engine::Vec2> forbidBalls;
    std::vector<engine::Vec2> noPotBalls;
    std::vector<engine::Vec2> freeBalls;

    std::vector<engine::Vec2>& ballsOf(BallRole role);
    const std::vector<engine::Vec2>& ballsOf(BallRole role) const;
};

/// The levels of levels.json, which is compiled in. Its "level" and "idea" keys are for the designer alone.
std::vector<LevelInfo> builtInLevels();
