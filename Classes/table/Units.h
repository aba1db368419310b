#pragma once

#include "engine/core/Geometry.h"

/// The table is drawn in design pixels, while its physics world works in metres.
inline constexpr float kPixelsPerMetre = 32;

constexpr float toMetres(float pixels) {
    return pixels / kPixelsPerMetre;
}
constexpr engine::Vec2 toMetres(engine::Vec2 pixels) {
    return pixels / kPixelsPerMetre;
}
constexpr float toPixels(float metres) {
    return metres * kPixelsPerMetre;
}
constexpr engine::Vec2 toPixels(engine::Vec2 metres) {
    return metres * kPixelsPerMetre;
}

/// The force of the hardest shot, which is the cue ball's speed in metres per second.
inline constexpr float kMaxForce = 100;
