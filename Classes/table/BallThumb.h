#pragma once

#include <string>

#include "engine/scene/Node.h"

class Ball;

namespace engine {
class Sprite;
}

/// A small shaded picture of a ball, for the header panels and for the ball in the line of aim.
class BallThumb : public engine::Node {
public:
    /// It starts hidden and without a ball.
    static BallThumb* create(float radius);
    using Node::init;
    bool init(float radius);

    /// An empty name means no ball. Going from or to that shows or hides the thumbnail.
    void setTexture(const std::string& file);
    /// Null means no ball.
    void loadTextureFrom(const Ball* ball);
    const std::string& getTextureFile() const { return textureFile_; }
    void setRadius(float radius);
    void adjustSize();
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

private:
    void onPictureChanged(const std::string& file);
    void applyProgram();

    float radius_ = 0;
    engine::Sprite* ballSprite_ = nullptr;
    engine::Sprite* highlightSprite_ = nullptr;
    std::string textureFile_;
};
