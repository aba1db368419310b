/*
 * Compares two points by the distance between them and, on failure, prints both so that the miss
 * can be read off.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

inline testing::AssertionResult isNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.002f) {
    if (actual.distanceTo(expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}
