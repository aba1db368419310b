#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

/// Decorates a node with glows. Each glow is one child with a fixed name, so adding it twice adds it once.
/// Opacities are 0 to 1. Masks and lights are picture files whose red channel is their strength; a mask is
/// drawn at twice its size.
class UiEffect {
public:
    /// A sparkle that turns for `cycle` seconds after every `pause`; by default at the upper left.
    static void appendStar(engine::Node* node, std::optional<engine::Vec2> pos, float cycle, float pause);
    /// A band of light that moves sideways over the frame.
    static void appendFlow(engine::Node* node, engine::SpriteFrame* frame, float opacity);
    /// A slower band that moves upwards.
    static void appendFlare(engine::Node* node, engine::SpriteFrame* frame, float opacity);
    /// A light that circles round the mask.
    static void appendEdgeLight(engine::Node* node, const std::string& maskImage,
                                const std::string& lightTexture, float opacity, engine::ColorF colour);
    /// A light that sweeps over the mask.
    static void appendMoveLight(engine::Node* node, const std::string& maskImage,
                                const std::string& lightTexture, float opacity, engine::ColorF colour);

    static void removeStar(engine::Node* node);
    static void removeFlow(engine::Node* node);
    static void removeFlare(engine::Node* node);
    static void removeEdgeLight(engine::Node* node);
    static void removeMoveLight(engine::Node* node);

private:
    static void _appendGloss(engine::Node* node, engine::SpriteFrame* frame, const std::string& childName,
                             const std::string& lightTexture, float opacity, engine::Vec2 speed,
                             engine::ColorF colour);
};
