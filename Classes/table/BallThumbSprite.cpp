/*
 * Draws a ball's picture with thumbnail shading at a chosen turn. The radius and the turn are kept
 * in the object as well as in the material, so setProgram() can supply both again when the
 * programs are reset.
 */
#include "Classes/table/BallThumbSprite.h"

#include "Classes/state/GameEvents.h"
#include "Classes/table/Turn.h"
#include "Classes/ui/ShaderUtils.h"
#include "engine/input/EventHub.h"

using namespace engine;

BallThumbSprite* BallThumbSprite::create(const std::string& file, float radius) {
    auto* sprite = make<BallThumbSprite>();
    if (!sprite->setImage(file, ImageSource::File)) return nullptr;
    sprite->setCascadeOpacity(true);
    // This must precede setRadius(), which writes to the material.
    sprite->setProgram();
    sprite->setRadius(radius);
    sprite->bindCustomEvent();
    return sprite;
}

void BallThumbSprite::setProgram() {
    ShaderUtils::setShaderBallThumb(this);
    material()->set("radius", radius_);
    material()->set("rotate", turn_);
}

void BallThumbSprite::bindCustomEvent() {
    events().listen(this, GameEvents::kResetProgram, Callback([this] { setProgram(); }));
}

void BallThumbSprite::setRadius(float radius) {
    // Only the shading changes; the sprite's scale is left alone.
    radius_ = radius;
    material()->set("radius", radius_);
}

void BallThumbSprite::setRoll(float aboutY, float aboutX, float aboutZ) {
    setRoll(turnOf(aboutY, aboutX, aboutZ));
}

void BallThumbSprite::setRoll(const glm::quat& turn) {
    // Replaces the turn, whereas Ball::setRoll() adds to it.
    turn_ = toUniform(turn);
    material()->set("rotate", turn_);
}

void BallThumbSprite::setRotation3D(const Angles& degrees) {
    // Kept for getRotation3D() alone; a direct setRoll() does not update it.
    angles_ = degrees;
    setRoll(toRadians(degrees[0]), toRadians(degrees[1]), toRadians(degrees[2]));
}
