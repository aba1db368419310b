#pragma once

#include <glm/fwd.hpp>

#include <array>

#include "engine/render/Sprite.h"

/// A ball's picture with the shading of a thumbnail, which can be turned to show any side.
class BallThumbSprite : public engine::Sprite {
public:
    /// Degrees about the y, the x and the z axis.
    using Angles = std::array<float, 3>;

    /// Null when the picture is missing.
    static BallThumbSprite* create(const std::string& file, float radius);

    void setProgram();
    /// The radius on the screen, which sets the softness of the rim.
    void setRadius(float radius);
    /// In place of the previous turn. Radians.
    void setRoll(float aboutY, float aboutX, float aboutZ);
    void setRoll(const glm::quat& turn);
    void setRotation3D(const Angles& degrees);
    const Angles& getRotation3D() const { return angles_; }

private:
    void bindCustomEvent();

    float radius_ = 32;
    std::array<float, 16> turn_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Angles angles_{};
};
