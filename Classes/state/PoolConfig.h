#pragma once

#include "engine/core/Geometry.h"

/// The table geometry of a rule, in design pixels.
struct PoolConfig {
    float ballRadius = 0;
    engine::Size tableSize;        ///< The play area inside the cushions.
    float cornerPocketOffset = 0;  ///< Added to the 32 px from a corner to its pocket's centre.
    float sidePocketOffset = 0;    ///< The same from the middle of a long edge.
    float cornerPocketWidth = 0;   ///< Across the mouth.
    float sidePocketWidth = 0;
};
