/*
 * Gives the ball its appearance: orientation, brightness, opacity, drawing order and the shadow,
 * highlight and ring that go with it. The motion code turns the ball through setRoll() and calls
 * updateLight() after a move, and draw() hands the resulting state to the shader. The three extra
 * sprites need a parent, so they are made when the ball first enters a scene. Until then shadow is
 * null, and the setters for order, look and opacity change the ball alone.
 */
#include <glm/gtc/quaternion.hpp>

#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/Table.h"
#include "Classes/table/TableLayers.h"
#include "Classes/table/Turn.h"
#include "Classes/ui/ShaderUtils.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

constexpr float kLitBrightness = 0.8f;
constexpr float kSunkBrightness = 0.5f;
constexpr std::uint8_t kHighlightOpacity = 192;
constexpr std::uint8_t kGhostOpacity = 128;
constexpr int kAddOnTag = 99981;
// The radius of the ball that each picture is drawn for.
constexpr float kShadowArtRadius = 13.5f;
constexpr float kHighlightArtRadius = 55;
// Of the target ring, as multiples of the ball's scale.
constexpr float kRingNarrow = 1.6f;
constexpr float kRingWide = 2;
constexpr const char* kRingKey = "target_hint";

// With a ball radius of 13.5 the shadow is drawn at scale 1 and the highlight at 13.5 / 55, about
// 0.25.
Sprite* createAddOn(const char* frame, float artRadius) {
    Sprite* sprite = Sprite::fromFrame(frame);
    sprite->setTag(kAddOnTag);
    sprite->setScale(Global::poolConfig.ballRadius / artRadius);
    return sprite;
}

// Turning, fading (0.9 + 0.2 + 0.9) and scaling (1 + 1) all take 2 seconds, so they end together,
// with the ring transparent and narrow as the next pulse needs it.
Action ringPulse(float ballScale) {
    return act::together(
        act::rotateBy(2, 180), act::sequence(act::fadeIn(0.9f), act::wait(0.2f), act::fadeOut(0.9f)),
        act::sequence(act::scaleTo(1, kRingWide * ballScale), act::scaleTo(1, kRingNarrow * ballScale)));
}

glm::quat toQuat(const std::array<float, 4>& wxyz) {
    return {wxyz[0], wxyz[1], wxyz[2], wxyz[3]};
}

}  // namespace

void Ball::onEnter() {
    Sprite::onEnter();
    // A ball that enters a second time keeps the sprites it has.
    if (!shadow) addOns(parent());
}

void Ball::addOns(Node* layer) {
    if (!shadow) {
        shadow = createAddOn("kelto_ball_shadow.png", kShadowArtRadius);
        highlight = createAddOn("kelto_ball_highlight.png", kHighlightArtRadius);
        highlight->setOpacity(kHighlightOpacity);
        targetHint = Sprite::fromFrame("kelto_ball_target.png");
        targetHint->setVisible(false);
        for (Sprite* addOn : {shadow, highlight, targetHint}) layer->addChild(addOn);
    }
    setOrder(false);
    updateLight();
}

void Ball::changeParent(Node* layer) {
    if (!layer) layer = GameUI::getInstance()->table->ballLayer;
    if (layer == parent()) return;
    // The extra sprites are placed by the ball's own position, so all four must share a parent.
    // Neither that position nor lightPos is converted to the new space; the caller has to set
    // them.
    for (Sprite* sprite : std::initializer_list<Sprite*>{this, shadow, highlight, targetHint}) {
        layer->addChild(sprite);
    }
}

void Ball::setOrder(bool sunk) {
    setZOrder(sunk ? TableLayer::kSunkBall : TableLayer::kBall);
    if (!shadow) return;
    shadow->setZOrder(sunk ? TableLayer::kSunkShadow : TableLayer::kShadow);
    highlight->setZOrder(sunk ? TableLayer::kSunkHighlight : TableLayer::kHighlight);
    targetHint->setZOrder(sunk ? TableLayer::kSunkRing : TableLayer::kRing);
}

void Ball::setLook(Look look) {
    setVisible(look != Look::Hidden);
    brightness_ = look == Look::Sunk ? kSunkBrightness : kLitBrightness;
    if (!shadow) return;
    shadow->setVisible(look == Look::Lit);
    highlight->setVisible(look == Look::Lit);
    // A sunk ball keeps its ring. Only hiding the ball removes it, and no look brings it back.
    if (look == Look::Hidden) targetHint->setVisible(false);
}

void Ball::setGhostly(bool ghostly) {
    const std::uint8_t solidity = ghostly ? kGhostOpacity : 255;
    setOpacity(solidity);
    if (!shadow) return;
    shadow->setOpacity(solidity);
    targetHint->setOpacity(solidity);
    highlight->setOpacity(ghostly ? kGhostOpacity : kHighlightOpacity);
}

void Ball::setRadius(float pixels) {
    radius = pixels;
    // A picture 64 wide and a radius of 16 give a scale of 0.5. The physics body keeps its size.
    setScale(2 * radius / size().width);
}

void Ball::setTexture(const std::string& file) {
    // On failure the recorded file name, scale and program stay as they were.
    if (!setImage(file, ImageSource::File)) return;
    textureFile = file;
    setRadius(radius);
    setProgram();
}

void Ball::setProgram() {
    Sprite::setProgram(ShaderUtils::getProgramByName("ball"));
    setBlend(Blend::Straight);
}

void Ball::setRoll(float aboutY, float aboutX, float aboutZ) {
    setRoll(turnOf(aboutY, aboutX, aboutZ));
}

void Ball::setRoll(const glm::quat& turn) {
    // The new turn stands on the left, so it is about the table's axes and not the ball's own
    // turned ones. Normalising keeps rounding errors from building up over many small turns.
    const glm::quat turned = glm::normalize(turn * toQuat(orientation_));
    orientation_ = {turned.w, turned.x, turned.y, turned.z};
}

void Ball::turnAtRandom() {
    // The draws for y and x have statements of their own, which fixes their order; C++ leaves the
    // order of arguments open. Both angles stay within 1 radian, while the turn about z can reach
    // half a circle either way.
    const float aboutY = 2 * random::libcUnit() - 1;
    const float aboutX = 2 * random::libcUnit() - 1;
    setRoll(aboutY, aboutX, (2 * random::libcUnit() - 1) * kPi);
}

// A ball 500 to the left of the lamp is sqrt(500² + 1200²) = 1300 away, which gives about (0.38,
// 0, 0.92). The lamp's height keeps the distance above zero even right beneath it.
std::array<float, 3> Ball::towardsLight() const {
    const Vec2 across = lightPos - position();
    const float distance = std::sqrt(across.lengthSquared() + kLightHeight * kLightHeight);
    return {across.x / distance, across.y / distance, kLightHeight / distance};
}

void Ball::updateLight() {
    if (!shadow) return;
    const auto light = towardsLight();
    // The highlight leans towards the lamp and the shadow equally far away from it. Right under
    // the lamp both are centred on the ball.
    const Vec2 lean = Vec2{light[0], light[1]} * Global::poolConfig.ballRadius;
    shadow->setPosition(position() - lean);
    highlight->setPosition(position() + lean);
    targetHint->setPosition(position());
}

// The uniforms are worked out here, so that a step of the table pays nothing for them.
void Ball::draw(Renderer& renderer, const Transform& toScreen) {
    if (Material* shading = material()) {
        const auto light = towardsLight();
        // The program's y axis points down.
        shading->set("light", Material::Vec3{light[0], -light[1], light[2]});
        shading->set("rotate", toUniform(toQuat(orientation_)));
        shading->set("brightness", brightness_);
        shading->set("radius", radius);
    }
    Sprite::draw(renderer, toScreen);
}

void Ball::showTargetHint(bool animated) {
    if (!targetHint) return;
    // Clears an earlier timer and pulse, so that two never run on the same ring. A pulse cut short
    // leaves rotation, scale and opacity anywhere, hence the fresh values below.
    hideTargetHint();
    targetHint->setPosition(position());
    targetHint->setRotation(0);
    targetHint->setScale((animated ? kRingNarrow : kRingWide) * scaleX());
    targetHint->setOpacity(animated ? 0 : 255);
    targetHint->setVisible(true);
    if (!animated) return;
    // A pulse lasts 2 seconds, so an interval of 3 leaves a pause of one. The ball's scale is
    // captured here, and a later change of radius shows only when the hint is shown again.
    targetHint->schedule(kRingKey, {.interval = 3, .delay = 1},
                         [ring = targetHint.get(), scale = scaleX()](float) { ring->run(ringPulse(scale)); });
}

void Ball::hideTargetHint() {
    if (!targetHint) return;
    targetHint->unschedule(kRingKey);
    targetHint->stopAllActions();
    targetHint->setVisible(false);
}

void Ball::setTargetHintVisible(bool visible) {
    if (visible) {
        showTargetHint(true);
    } else {
        hideTargetHint();
    }
}
