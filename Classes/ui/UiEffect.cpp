/*
 * Adds glows to a node as named children and takes them off again by the same names. An append
 * call first looks for its child and returns if it is there, so new settings take effect only
 * after the matching remove call. The star moves by actions of its own, while the bands and masks
 * get their light from ShaderUtils. Flow and flare share one path and differ in light picture and
 * speed.
 */
#include "Classes/ui/UiEffect.h"

#include <algorithm>

#include "Classes/ui/ShaderUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

constexpr const char* kStar = "UiEffectStar";
constexpr const char* kFlow = "UiEffectFlow";
constexpr const char* kFlare = "UiEffectFlare";
constexpr const char* kEdgeLight = "UiEffectEdgeLight";
constexpr const char* kMoveLight = "UiEffectMoveLight";

constexpr float kStarScalePerPoint = 1.2f / 80;
constexpr float kLargestStarScale = 2;
constexpr float kStarGrowth = 5;
constexpr Vec2 kStarDrift{7, 0};
// ShaderUtils divides speeds by 10, so the flow covers a fifth of its light texture a second and
// the flare 0.045 of its own.
constexpr Vec2 kFlowSpeed{2, 0};
constexpr Vec2 kFlareSpeed{0, 0.45f};
constexpr float kMaskScale = 2;

Sprite* addAdditive(Node* node, const char* name, Sprite* sprite) {
    sprite->setName(name);
    // The light programs leave the blend alone, so masks stay additive.
    sprite->setBlend(Blend::Additive);
    node->addChild(sprite);
    return sprite;
}

Sprite* addMask(Node* node, const char* name, const std::string& maskImage) {
    Sprite* mask = addAdditive(node, name, Sprite::fromFile(maskImage));
    mask->setScale(kMaskScale);
    return mask;
}

}  // namespace

void UiEffect::appendStar(Node* node, std::optional<Vec2> pos, float cycle, float pause) {
    if (node->findChild(kStar)) return;
    // A node 80 high gets 1.2 and one 100 high gets 1.5; from about 134 up the cap of 2 holds. The
    // star starts at a fifth of that.
    const float largest = std::min(node->size().height * kStarScalePerPoint, kLargestStarScale);
    const float smallest = largest / kStarGrowth;
    const Vec2 start = pos.value_or(node->size().at(0.35f, 0.75f));

    Sprite* star = addAdditive(node, kStar, Sprite::fromFrame("kelto_btn_light.png"));
    star->setPosition(start);
    star->setScale(smallest);
    star->setVisible(false);
    // The three parts all last `cycle` seconds. The place step undoes the last round's drift of 7,
    // or the star would creep to the right.
    const Action sparkle =
        act::together(act::rotateBy(cycle, 360),
                      act::sequence(act::scaleTo(cycle / 2, largest), act::scaleTo(cycle / 2, smallest)),
                      act::sequence(act::place(start), act::moveTo(cycle, start + kStarDrift)));
    star->run(act::forever(act::sequence(act::wait(pause), act::show(), sparkle, act::hide())));
}

void UiEffect::appendFlow(Node* node, SpriteFrame* frame, float opacity) {
    _appendGloss(node, frame, kFlow, "local/effect/kelto_light1.png", opacity, kFlowSpeed, {});
}

void UiEffect::appendFlare(Node* node, SpriteFrame* frame, float opacity) {
    _appendGloss(node, frame, kFlare, "local/effect/kelto_light0.png", opacity, kFlareSpeed, {});
}

void UiEffect::_appendGloss(Node* node, SpriteFrame* frame, const std::string& childName,
                            const std::string& lightTexture, float opacity, Vec2 speed, ColorF colour) {
    if (node->findChild(childName)) return;
    Sprite* gloss = Sprite::create(frame);
    gloss->setName(childName);
    gloss->setAnchor({0, 0});
    // The gloss has to cover a nine-slice picture as that is stretched.
    if (const auto* picture = dynamic_cast<Sprite*>(node); picture && picture->frame() == frame) {
        // Other nodes leave the gloss at the frame's own size.
        if (picture->isSliced()) gloss->setSlice(picture->slice());
        gloss->setSize(picture->size());
    }
    node->addChild(gloss);
    ShaderUtils::setShaderLight(gloss, lightTexture, opacity, speed, colour);
}

void UiEffect::appendEdgeLight(Node* node, const std::string& maskImage, const std::string& lightTexture,
                               float opacity, ColorF colour) {
    if (node->findChild(kEdgeLight)) return;
    Sprite* mask = addMask(node, kEdgeLight, maskImage);
    mask->setPosition(node->size().center());
    ShaderUtils::setShaderRimLight(mask, lightTexture, opacity, colour);
}

void UiEffect::appendMoveLight(Node* node, const std::string& maskImage, const std::string& lightTexture,
                               float opacity, ColorF colour) {
    if (node->findChild(kMoveLight)) return;
    Sprite* mask = addMask(node, kMoveLight, maskImage);
    // This mask is anchored at its corner, while the edge light sits on the node's centre.
    mask->setAnchor({0, 0});
    ShaderUtils::setShaderFluxay(mask, lightTexture, opacity, colour);
}

void UiEffect::removeStar(Node* node) {
    // The star's endless action goes with it, and appendStar can then add a new one.
    node->removeChildByName(kStar);
}

void UiEffect::removeFlow(Node* node) {
    node->removeChildByName(kFlow);
}

void UiEffect::removeFlare(Node* node) {
    node->removeChildByName(kFlare);
}

void UiEffect::removeEdgeLight(Node* node) {
    node->removeChildByName(kEdgeLight);
}

void UiEffect::removeMoveLight(Node* node) {
    node->removeChildByName(kMoveLight);
}
